// Printing at the cursor: wrapping, scrolling, the pending wrap and line
// ends.
#include "console/printing.hpp"

#include <gtest/gtest.h>

#include <string>

#include "tests/console/console_test.hpp"
#include "tests/form_support/form_services.hpp"

namespace bpm {
namespace {

using Printing = test::ConsoleTest;

const std::string kFullRow = [] {
  std::string row;
  for (int i = 0; i < 80; ++i) row += static_cast<char>('0' + i % 10);
  return row;
}();

TEST_F(Printing, EightyCharactersFromColumnOneEndOnTheNextRowAndTheLineEndLeavesItAlone) {
  mark_row(6, '#');
  locate(5, 1);
  write(kFullRow);
  EXPECT_EQ(run.display.text(5), kFullRow);
  EXPECT_EQ(cursor(), std::pair(6, 1));
  end_line();
  EXPECT_EQ(cursor(), std::pair(7, 1));
  EXPECT_EQ(run.display.text(6), std::string(80, '#'));
}

TEST_F(Printing, TextEndingAtTheBottomRightCellWaitsWithItsScroll) {
  mark_row(1, 'a');
  mark_row(2, 'b');
  locate(25, 1);
  write(kFullRow);
  EXPECT_EQ(cursor(), std::pair(25, 0));
  EXPECT_EQ(run.display.text(1), std::string(80, 'a'));  // nothing scrolled yet
  EXPECT_EQ(run.display.text(25), kFullRow);
  set_cursor_hidden(false);
  EXPECT_EQ(run.display.cursor_row, 25);
  EXPECT_EQ(run.display.cursor_column, 1);  // the cursor cell is the left cell of the row
}

TEST_F(Printing, AfterAPendingWrapTheNextCharacterScrollsFirst) {
  mark_row(2, 'b');
  locate(25, 1);
  write(kFullRow);
  write("Z");
  EXPECT_EQ(run.display.text(1), std::string(80, 'b'));
  EXPECT_EQ(run.display.text(24), kFullRow);
  EXPECT_EQ(run.display.text(25), "Z" + std::string(79, ' '));
  EXPECT_EQ(cursor(), std::pair(25, 2));
}

TEST_F(Printing, AfterAPendingWrapALineEndScrollsTwice) {
  locate(25, 1);
  write(kFullRow);
  end_line();
  EXPECT_EQ(run.display.text(23), kFullRow);
  EXPECT_EQ(run.display.text(24), std::string(80, ' '));
  EXPECT_EQ(run.display.text(25), std::string(80, ' '));
  EXPECT_EQ(cursor(), std::pair(25, 1));
}

TEST_F(Printing, TextRunningPastTheBottomRowScrollsInTheMiddleOfTheCall) {
  locate(25, 75);
  write("0123456789");
  EXPECT_EQ(run.display.text(24, 75, 80), "012345");
  EXPECT_EQ(run.display.text(25, 1, 5), "6789 ");
  EXPECT_EQ(cursor(), std::pair(25, 5));
}

TEST_F(Printing, LineEndOnTheLastTwoRows) {
  mark_row(1, 'a');
  mark_row(2, 'b', 0x4F);
  mark_row(25, 'z');
  locate(24, 30);
  end_line();
  EXPECT_EQ(cursor(), std::pair(25, 1));
  EXPECT_EQ(run.display.text(1), std::string(80, 'a'));

  // On the bottom row it scrolls all rows up by one; the new row is blank in
  // the current colours.
  set_color(7, 1, 0, kGivenForeground | kGivenBackground);
  locate(25, 30);
  end_line();
  EXPECT_EQ(cursor(), std::pair(25, 1));
  EXPECT_EQ(run.display.at(1, 1), (Cell{'b', 0x4F}));
  EXPECT_EQ(run.display.text(24), std::string(80, 'z'));
  for (int column = 1; column <= 80; ++column) {
    EXPECT_EQ(run.display.at(25, column), (Cell{0x20, 0x17})) << "column " << column;
  }
}

TEST_F(Printing, ControlBytesAreShownAsGlyphs) {
  locate(3, 10);
  const std::uint8_t bytes[] = {0x07, 0x08, 0x0A, 0x0D, 0x00, 0x1B, 0xFF};
  write_text(bytes, sizeof bytes);
  for (std::size_t i = 0; i < sizeof bytes; ++i) {
    EXPECT_EQ(run.display.at(3, 10 + static_cast<int>(i)).character, bytes[i]) << "byte " << i;
  }
  EXPECT_EQ(cursor(), std::pair(3, 17));
}

TEST_F(Printing, ACountOfZeroWritesNothingEvenAfterAPendingWrap) {
  locate(25, 80);
  write("x");
  write("");
  EXPECT_EQ(cursor(), std::pair(25, 0));
  EXPECT_EQ(run.display.at(25, 80).character, 'x');
}

TEST_F(Printing, FitItemStartsANewLineOnlyForAnItemThatFitsOnAWholeRow) {
  struct Case {
    int column;
    std::uint16_t length;
    std::pair<int, int> after;
  };
  const Case cases[] = {
      {60, 30, {11, 1}},   // does not fit on the rest of the row, fits on a row
      {60, 21, {10, 60}},  // ends in column 80 exactly
      {60, 90, {10, 60}},  // longer than a row: starts where it is and wraps
      {60, 80, {11, 1}},  {60, 81, {10, 60}}, {1, 80, {10, 1}}, {60, 0, {10, 60}},
  };
  for (const Case& c : cases) {
    locate(10, static_cast<std::uint16_t>(c.column));
    fit_item(c.length);
    EXPECT_EQ(cursor(), c.after) << c.length << " at column " << c.column;
  }
}

TEST_F(Printing, FitItemCountsAPendingWrapAsColumnZero) {
  locate(25, 80);
  write("x");
  fit_item(80);  // columns 0 to 79: it fits, and the pending wrap stays
  EXPECT_EQ(cursor(), std::pair(25, 0));
  EXPECT_EQ(run.display.at(25, 80).character, 'x');

  // An empty item ends at 0 + 0 - 1, which in 16 bits is far past the row:
  // the line ends, scrolling off the pending wrap and then the bottom row.
  fit_item(0);
  EXPECT_EQ(cursor(), std::pair(25, 1));
  EXPECT_EQ(run.display.at(23, 80).character, 'x');
}

}  // namespace
}  // namespace bpm
