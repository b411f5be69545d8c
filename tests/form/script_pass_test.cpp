// Whole runs of the program over several passes of its form.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "tests/form_support/program_run.hpp"

namespace bpm {
namespace {

constexpr std::uint8_t kJunk = 0x5A;

/// Runs the program on a screen that the previous program left full of text.
test::ProgramRun& finished_run(test::ProgramRun& run, std::string_view keys) {
  for (Cell& cell : run.display.cells()) cell = Cell{'?', kJunk};
  run.keys.add(keys);
  EXPECT_EQ(run.run(), 0) << keys;
  EXPECT_FALSE(run.keys.ran_out) << keys;
  return run;
}

/// Expects two screens to be equal except where `differs` says so.
template <class Differs>
void expect_screens(const test::MemoryDisplay& got, const test::MemoryDisplay& single_pass,
                    Differs differs) {
  for (int row = 1; row <= 25; ++row) {
    for (int column = 1; column <= 80; ++column) {
      if (differs(row, column)) continue;
      ASSERT_EQ(got.at(row, column), single_pass.at(row, column))
          << "row " << row << ", column " << column;
    }
  }
}

TEST(ScriptPasses, TheFirstClearingIsGreyOnBlack) {
  test::ProgramRun run;
  finished_run(run, "120\rN\r");
  EXPECT_EQ(run.display.at(1, 1), (Cell{0x20, 0x07}));
  EXPECT_EQ(run.display.at(25, 80), (Cell{0x20, 0x07}));
}

TEST(ScriptPasses, TheErrorLineStaysRightOfTheFirstResultLine) {
  test::ProgramRun once, rejected_first;
  finished_run(once, "120\rN\r");
  finished_run(rejected_first, "0\r120\rN\r");

  EXPECT_EQ(rejected_first.display.text(18, 19, 57),
            " 500 ms delay time per 1/4 note"
            "nd 32764");
  for (int column = 19; column <= 49; ++column) {
    EXPECT_EQ(rejected_first.display.at(18, column).attribute, 0x0F) << "column " << column;
  }
  for (int column = 50; column <= 57; ++column) {
    EXPECT_EQ(rejected_first.display.at(18, column).attribute, 0x0C) << "column " << column;
  }
  // Everything else, banner and prompt included, is as after a single pass.
  expect_screens(rejected_first.display, once.display,
                 [](int row, int column) { return row == 18 && column >= 50 && column <= 57; });
}

TEST(ScriptPasses, TypingOfARejectedTempoBeyondTheNewTypingStaysVisible) {
  test::ProgramRun run;
  finished_run(run, "99999\r120\rN\r");
  EXPECT_EQ(run.display.text(16, 20, 42), "Enter songs BPM ? 12099");
  EXPECT_EQ(run.display.text(18, 50, 57), "nd 32764");
}

TEST(ScriptPasses, ASecondPassStartsFromAScreenClearedInYellowOnBlack) {
  test::ProgramRun once, twice;
  finished_run(once, "120\rN\r");
  finished_run(twice, "120\rY\r120\rN\r");

  EXPECT_EQ(twice.display.at(1, 1), (Cell{0x20, 0x0E}));
  EXPECT_EQ(twice.display.at(25, 80), (Cell{0x20, 0x0E}));
  // Every cell the pass does not write is a blank in 14 on 0 instead of 7 on 0.
  for (int row = 1; row <= 25; ++row) {
    for (int column = 1; column <= 80; ++column) {
      Cell expected = once.display.at(row, column);
      if (expected == Cell{0x20, 0x07}) expected.attribute = 0x0E;
      ASSERT_EQ(twice.display.at(row, column), expected) << "row " << row << ", column " << column;
    }
  }
  EXPECT_EQ(twice.display.cursor_row, 25);
  EXPECT_EQ(twice.display.cursor_column, 1);
  EXPECT_TRUE(twice.display.cursor_visible);
}

}  // namespace
}  // namespace bpm
