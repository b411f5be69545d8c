// The run-time error report: its line on the screen, the pending error's
// number in place of the raised one, and where it stands.
#include <gtest/gtest.h>

#include <cfloat>
#include <string>

#include "console/printing.hpp"
#include "console/screen.hpp"
#include "form/main_script.hpp"
#include "lifecycle/long_to_decimal.hpp"
#include "lifecycle/program_end.hpp"
#include "lifecycle/startup.hpp"
#include "numbers/arithmetic.hpp"
#include "numbers/float_errors.hpp"
#include "pc/coprocessor.hpp"
#include "tests/form_support/form_services.hpp"
#include "tests/form_support/program_run.hpp"
#include "tests/numbers/bit_arithmetic.hpp"

namespace bpm {
namespace {

/// The exit status of a call that is expected to end the program.
template <typename Call>
int exit_status_of(Call call) {
  // An empty status means the call came back. The -1 returned then matches no status expected
  // here, so the caller's own check fails as well.
  const std::optional<int> status = run_to_program_end(call);
  if (!status) ADD_FAILURE() << "the call returned";
  return status.value_or(-1);
}

void write_ascii(std::string_view text) {
  write_text(reinterpret_cast<const std::uint8_t*>(text.data()),
             static_cast<std::uint16_t>(text.size()));
}

/// Leaves an overflow pending the way an arithmetic store does: the value
/// does not fit a single.
void overflow_a_store() {
  // FLT_MAX times 10 is about 3.4e39, which the extended format holds, so multiply raises nothing
  // and the overflow arises in the store.
  single destination = 0;
  EXPECT_FALSE(store(destination, multiply(load(single{FLT_MAX}), load(std::int64_t{10}))));
}

std::string decimal(std::int32_t value) {
  DecimalText text;
  const std::uint16_t length = long_to_decimal(value, text);
  return std::string(text.begin(), text.begin() + length);
}

// Zero and positive numbers begin with a blank where negative ones have the minus. 66392 needs
// more than 16 bits, and the last case has a magnitude that a signed 32-bit integer cannot hold.
TEST(LongToDecimal, SignCharacterThenDigits) {
  EXPECT_EQ(decimal(0), " 0");
  EXPECT_EQ(decimal(6), " 6");
  EXPECT_EQ(decimal(856), " 856");
  EXPECT_EQ(decimal(1000), " 1000");
  EXPECT_EQ(decimal(-1), "-1");
  EXPECT_EQ(decimal(65536 + 856), " 66392");
  EXPECT_EQ(decimal(2147483647), " 2147483647");
  EXPECT_EQ(decimal(-2147483647 - 1), "-2147483648");
}

class ErrorReport : public ::testing::Test {
 protected:
  void SetUp() override { run.prepare(); }

  test::ProgramRun run;
};

TEST(ErrorReportInTheProgram, PendingOverflowFoundByTheFirstResultLine) {
  // The whole program: an overflow becomes pending while the tempo is typed;
  // the first result line finds it.
  struct OverflowOnEnter final : KeySource {
    test::ScriptedKeys keys{test::typed("120\rN\r")};
    bool key_waiting() override { return keys.key_waiting(); }
    std::uint16_t take_key() override {
      const std::uint16_t key = keys.take_key();
      if (key == test::kEnter)
        record_float_exception(coprocessor(), kFlagOverflow, FloatOperation::store_single);
      return key;
    }
    void wait_for_key() override { keys.wait_for_key(); }
    bool store_key(std::uint16_t key) override { return keys.store_key(key); }
  } keys;
  test::MemoryDisplay display;
  Platform platform{display, keys, {}, {}};
  EXPECT_EQ(run_program(platform, main_script()), 1);

  EXPECT_EQ(display.text(18), std::string(80, ' '));  // the cursor stood at row 18, column 19
  EXPECT_EQ(display.text(19), "Error 6 at pgm-ctr: 856" + std::string(57, ' '));
  for (int column = 1; column <= 23; ++column) EXPECT_EQ(display.at(19, column).attribute, 0x07);
  EXPECT_EQ(display.cursor_row, 19);
  EXPECT_EQ(display.cursor_column, 24);
  EXPECT_TRUE(display.cursor_visible);
  EXPECT_EQ(coprocessor().pending_error, 0);
}

TEST_F(ErrorReport, PendingOverflowFromAStoreIsReportedAtTheNextNumber) {
  overflow_a_store();
  locate(18, 19);
  set_code_location(856);
  // 500 is a valid number: print_number ends the program because of the earlier store, before it
  // writes anything on row 18.
  EXPECT_EQ(exit_status_of([] { print_number(single{500}); }), 1);
  EXPECT_EQ(run.display.text(19, 1, 24), "Error 6 at pgm-ctr: 856 ");
  EXPECT_EQ(run.display.text(18), std::string(80, ' '));
}

TEST_F(ErrorReport, TwoExceptionsBeforeAPrintReportTheFirst) {
  // The first recorded error is kept: the overflow that follows finds 11 pending and does not
  // replace it with 6.
  divide(load(std::int64_t{1}), load(std::int64_t{0}));  // division by zero: 11
  overflow_a_store();                                    // overflow: 6, not recorded
  set_code_location(856);
  EXPECT_EQ(exit_status_of([] { print_number(single{1}); }), 1);
  EXPECT_EQ(run.display.text(2, 1, 25), "Error 11 at pgm-ctr: 856 ");
}

TEST_F(ErrorReport, PendingErrorReplacesTheNumberOfTheNextRunTimeError) {
  overflow_a_store();
  set_code_location(40);
  EXPECT_EQ(exit_status_of([] { locate(0, 1); }), 1);  // error 5 of its own
  EXPECT_EQ(run.display.text(2, 1, 22), "Error 6 at pgm-ctr: 40");
  EXPECT_EQ(coprocessor().pending_error, 0);
}

TEST_F(ErrorReport, LocationZeroGivesJustTheNumber) {
  // With location 0 the report leaves out the "at pgm-ctr:" part, so it is 7 characters long and
  // the cursor ends at column 8.
  set_code_location(0);
  EXPECT_EQ(exit_status_of([] { raise_error(5); }), 1);
  EXPECT_EQ(run.display.text(2), "Error 5" + std::string(73, ' '));
  EXPECT_EQ(run.display.cursor_row, 2);
  EXPECT_EQ(run.display.cursor_column, 8);
}

TEST_F(ErrorReport, FromTheBottomRowTheScreenScrollsFirst) {
  set_color(14, 1, 0, kGivenForeground | kGivenBackground);
  locate(25, 5);
  write_ascii("last");
  set_code_location(0);
  EXPECT_EQ(exit_status_of([] { raise_error(14); }), 1);
  EXPECT_EQ(run.display.text(24, 5, 8), "last");
  EXPECT_EQ(run.display.text(25), "Error 14" + std::string(72, ' '));
  for (int column = 1; column <= 80; ++column) {
    // Attribute 0x07 across all 80 columns shows that neither the report nor the row scrolled in
    // takes the colours set before the error.
    EXPECT_EQ(run.display.at(25, column).attribute, 0x07) << "column " << column;
  }
  EXPECT_EQ(run.display.cursor_row, 25);
  EXPECT_EQ(run.display.cursor_column, 9);
}

TEST_F(ErrorReport, TheReportUsesTheWholeScreenAndStartsOnAFreshLine) {
  // A narrowed text window is set back to the whole screen: the line end
  // moves down instead of scrolling the window, and the cursor stays put.
  locate(10, 30);
  write_ascii("x");
  // The cursor's row is now the last of the window, where a line end would scroll. The x still on
  // row 10 shows that the window was widened before the line end.
  screen().window_bottom = 10;
  set_code_location(0);
  EXPECT_EQ(exit_status_of([] { raise_error(7); }), 1);
  EXPECT_EQ(run.display.text(10, 30, 30), "x");
  EXPECT_EQ(run.display.text(11, 1, 7), "Error 7");
}

TEST_F(ErrorReport, ProgramStartClearsAPendingError) {
  overflow_a_store();
  ASSERT_EQ(coprocessor().pending_error, 6);
  EXPECT_NE(coprocessor().pending_error, 0);
  program_start();
  EXPECT_EQ(coprocessor().pending_error, 0);
  EXPECT_EQ(coprocessor().pending_error, 0);
}

TEST(RoundingInTheProgram, PlacesOutsideZeroToEighteenRaiseError5) {
  test::ProgramRun run;
  run.prepare();
  for (const std::int16_t places : {std::int16_t{19}, std::int16_t{-1}}) {
    const std::optional<int> status =
        run_to_program_end([places] { round_places(load(1.0f), places); });
    ASSERT_TRUE(status) << places << " places returned";
    EXPECT_NE(*status, 0);
    EXPECT_EQ(run.display.text(2, 1, 7), "Error 5") << places << " places";
    run.prepare();
  }
}

}  // namespace
}  // namespace bpm
