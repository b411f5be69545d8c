// The printing of a number: its form on the screen, the pending error and
// the break reported in its place.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "console/locate.hpp"
#include "console/print_items.hpp"
#include "console/screen.hpp"
#include "lifecycle/program_end.hpp"
#include "numbers/arithmetic.hpp"
#include "numbers/float_errors.hpp"
#include "pc/break_request.hpp"
#include "pc/coprocessor.hpp"
#include "tests/form_support/program_run.hpp"

namespace bpm {
namespace {

class PrintNumber : public ::testing::Test {
 protected:
  void SetUp() override { run.prepare(); }

  /// True when the program ended (a report or a break) instead of returning.
  bool ends(single value) {
    // The result holds a value when the program ended inside the call, so a normal return reads as
    // false.
    return run_to_program_end([value] { print_number(value); }).has_value();
  }

  /// Whether any row of the screen holds the text.
  bool screen_shows(const std::string& text) const {
    for (int row = 1; row <= 25; ++row) {
      if (run.display.text(row).find(text) != std::string::npos) return true;
    }
    return false;
  }

  test::ProgramRun run;
};

TEST_F(PrintNumber, WritesTheTextAndLeavesTheCursorAfterTheBlank) {
  locate(18, 19);
  ASSERT_FALSE(ends(500.0f));
  // The number has a blank on each side, five cells from column 19 to 23, which puts the cursor in
  // column 24.
  EXPECT_EQ(run.display.text(18, 19, 23), " 500 ");
  EXPECT_EQ(screen().cursor_row, 18);
  EXPECT_EQ(screen().cursor_column, 24);
}

TEST_F(PrintNumber, TextThatDoesNotFitStartsOnTheNextLine) {
  locate(5, 76);
  ASSERT_FALSE(ends(60000.0f));  // " 60000 " needs 7 cells, 5 remain
  EXPECT_EQ(run.display.text(5, 76, 80), "     ");
  EXPECT_EQ(run.display.text(6, 1, 7), " 60000 ");
  EXPECT_EQ(screen().cursor_row, 6);
  EXPECT_EQ(screen().cursor_column, 8);
}

TEST_F(PrintNumber, InfinityRaisesError6AndPrintsNothing) {
  locate(3, 10);
  EXPECT_TRUE(ends(std::numeric_limits<single>::infinity()));
  // The error report goes to another row, so row 3 shows whether the number itself was written.
  EXPECT_EQ(run.display.text(3), std::string(80, ' '));
  EXPECT_TRUE(screen_shows("Error 6"));
}

TEST_F(PrintNumber, PendingErrorIsReportedWithItsOwnNumber) {
  record_float_exception(coprocessor(), kFlagZeroDivide, FloatOperation::division);
  locate(3, 10);
  EXPECT_TRUE(ends(500.0f));
  EXPECT_EQ(run.display.text(3), std::string(80, ' '));
  EXPECT_TRUE(screen_shows("Error 11"));
  EXPECT_FALSE(screen_shows("500"));
}

TEST_F(PrintNumber, BreakRequestEndsBeforeAnythingIsPrinted) {
  locate(3, 10);
  // Keys are queued beforehand so that the flush done by the break can be seen.
  run.keys.add("xyz");
  request_break();
  EXPECT_TRUE(ends(500.0f));
  EXPECT_EQ(run.display.text(3), std::string(80, ' '));
  EXPECT_FALSE(run.keys.key_waiting());  // the break flushed the keyboard
  EXPECT_FALSE(screen_shows("Error"));
}

}  // namespace
}  // namespace bpm
