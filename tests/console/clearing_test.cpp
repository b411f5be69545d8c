// The clear statement: each argument's area and the cursor after it.
#include <gtest/gtest.h>

#include "tests/console/console_test.hpp"
#include "tests/form_support/form_services.hpp"

namespace bpm {
namespace {

using ClearScreen = test::ConsoleTest;

TEST_F(ClearScreen, EachArgumentClearsItsAreaAndPlacesTheCursor) {
  struct Case {
    std::int16_t which;
    /// The rows blanked, or 0 and 0 for none.
    int first_cleared, last_cleared;
    int cursor_row, cursor_column;
  };
  // -1, 0 and 2 blank the screen and send the cursor home, 1 only sends it home, and 3 blanks the
  // bottom row and leaves the cursor. Other values, down to the ends of the 16-bit range, change
  // nothing.
  const Case cases[] = {
      {-1, 1, 25, 1, 1},    {0, 1, 25, 1, 1},      {1, 0, 0, 1, 1},  {2, 1, 25, 1, 1},
      {3, 25, 25, 5, 10},   {4, 0, 0, 5, 10},      {7, 0, 0, 5, 10}, {-2, 0, 0, 5, 10},
      {32767, 0, 0, 5, 10}, {-32768, 0, 0, 5, 10},
  };
  for (const Case& c : cases) {
    run.prepare();
    for (int row = 1; row <= 25; ++row) mark_row(row, '#');
    // Yellow on black is attribute 0x0E, unlike the marks' 0x07, so the check also shows that
    // blanked cells take the current colour.
    set_color(14, 0, 0, kGivenForeground | kGivenBackground);
    locate(5, 10);
    clear_screen(c.which);
    for (int row = 1; row <= 25; ++row) {
      // Rows count from 1, so the pair 0 and 0 matches none.
      const bool cleared = row >= c.first_cleared && row <= c.last_cleared;
      const Cell expected = cleared ? Cell{0x20, 0x0E} : Cell{'#', 0x07};
      for (int column = 1; column <= 80; ++column) {
        ASSERT_EQ(run.display.at(row, column), expected)
            << "clear " << c.which << ", row " << row << ", column " << column;
      }
    }
    EXPECT_EQ(cursor(), std::pair(c.cursor_row, c.cursor_column)) << "clear " << c.which;
  }
}

TEST_F(ClearScreen, ClearingTheBottomRowKeepsAPendingWrap) {
  // Ten characters from column 71 end exactly in column 80. The cursor then reads as column 0 of
  // row 25, the wrap still pending, and blanking the row must not resolve it.
  locate(25, 71);
  write("0123456789");
  ASSERT_EQ(cursor(), std::pair(25, 0));
  clear_screen(3);
  EXPECT_EQ(cursor(), std::pair(25, 0));
  EXPECT_EQ(run.display.text(25), std::string(80, ' '));
}

}  // namespace
}  // namespace bpm
