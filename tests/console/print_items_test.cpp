// The print items: fitted to the row, printed at the cursor, after the
// break check.
#include <gtest/gtest.h>

#include <string>

#include "pc/break_request.hpp"
#include "strings/string_values.hpp"
#include "tests/console/console_test.hpp"
#include "tests/form_support/form_services.hpp"

namespace bpm {
namespace {

using PrintItems = test::ConsoleTest;

/// A print statement of one text item.
void print_statement(const std::string& text) {
  push_text_constant(TextConstant{static_cast<std::uint16_t>(text.size()),
                                  reinterpret_cast<const std::uint8_t*>(text.data())});
  print_text_item();
  end_line();
}

TEST_F(PrintItems, AnItemThatDoesNotFitTheRestOfTheRowStartsOnTheNext) {
  struct Case {
    std::uint16_t length;
    /// Where the item's first and last characters land.
    std::pair<int, int> first, last;
  };
  // From column 60 the row has 21 cells left. Length 30 exceeds them but fits an 80-cell row, so
  // it moves down whole. Length 90 fits no row, so it starts in place: 21 cells on row 10, then 69
  // on row 11. Length 21 ends exactly in column 80.
  const Case cases[] = {
      {30, {11, 1}, {11, 30}},
      {90, {10, 60}, {11, 69}},
      {21, {10, 60}, {10, 80}},
  };
  for (const Case& c : cases) {
    run.prepare();
    std::string text(c.length, '-');
    // Distinct end marks show where the item starts and stops; the dashes between them could not.
    text.front() = '<';
    text.back() = '>';
    locate(10, 60);
    print_statement(text);
    EXPECT_EQ(run.display.at(c.first.first, c.first.second).character, '<') << c.length;
    EXPECT_EQ(run.display.at(c.last.first, c.last.second).character, '>') << c.length;
    // The pushed item must be gone from string storage once its statement has ended.
    EXPECT_EQ(string_storage_use().strings, 0) << c.length;
  }
}

TEST_F(PrintItems, AnEmptyConstantPrintsNothingAndTheLineStillEnds) {
  locate(7, 33);
  // A null pointer goes with length 0, and the constant must take up no storage block.
  push_text_constant(TextConstant{0, nullptr});
  EXPECT_EQ(string_storage_use().blocks, 0);
  print_text_item();
  EXPECT_EQ(cursor(), std::pair(7, 33));
  end_line();
  EXPECT_EQ(cursor(), std::pair(8, 1));
  EXPECT_EQ(run.display.text(7), std::string(80, ' '));
}

TEST_F(PrintItems, APendingBreakEndsTheProgramBeforeTheItemIsPrinted) {
  locate(4, 1);
  const std::string text = "never shown";
  push_text_constant(TextConstant{static_cast<std::uint16_t>(text.size()),
                                  reinterpret_cast<const std::uint8_t*>(text.data())});
  // Requested after the push, so print_text_item is the call that has to notice the break.
  request_break();
  EXPECT_TRUE(run_to_program_end([] { print_text_item(); }));
  EXPECT_EQ(run.display.text(4), std::string(80, ' '));
}

}  // namespace
}  // namespace bpm
