// Where the shell's prompt goes after the form: the row below everything the
// terminal shows, or the bottom row when that shows something.
#include "pc/prompt_line_below.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace bpm {
namespace {

// Every model row is this wide whatever the terminal's width, so it is also the stride of the cell
// index.
constexpr int kColumns = 80;

struct Mark {
  // Both count from 1 and must lie within the case's screen_rows and kColumns, since the store
  // into the cells is unchecked.
  int row, column;
  Cell cell;
};

TEST(PromptLine, TheRowBelowTheLowestThatShowsAnything) {
  // The high digit of the attribute is the background: 0x17 puts a blank on blue, which shows,
  // while 0x07 and 0x00 leave it on black.
  const Cell text{'N', 0x0E}, blue_blank{' ', 0x17}, grey_blank{' ', 0x07}, unwritten{0x00, 0x00};
  struct Case {
    const char* what;
    int screen_rows, terminal_rows, terminal_columns;
    std::vector<Mark> marks;
    // line_feed is expected true only where the lowest row showing something is the terminal's
    // last: text on row 24 gives {25, false} on 25 rows but {24, true} on 24.
    PromptLine expected;
  };
  const Case cases[] = {
      {"a blank screen", 25, 25, 80, {}, {1, false}},
      {"the tempo prompt", 25, 25, 80, {{16, 38, text}}, {17, false}},
      {"the question on 25 rows", 25, 25, 80, {{24, 32, text}}, {25, false}},
      {"the question on 24 rows", 24, 24, 80, {{24, 32, text}}, {24, true}},
      {"blanks show nothing on black",
       25,
       25,
       80,
       {{25, 1, grey_blank}, {25, 2, unwritten}},
       {1, false}},
      {"a blank on blue shows", 25, 25, 80, {{25, 80, blue_blank}}, {25, true}},
      {"a taller terminal", 25, 30, 100, {{24, 1, text}}, {25, false}},
      {"rows beyond a shorter terminal are not shown",
       25,
       20,
       80,
       {{16, 1, text}, {22, 1, text}},
       {17, false}},
      {"nor columns beyond a narrower one",
       25,
       25,
       60,
       {{16, 1, text}, {20, 70, text}},
       {17, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<Cell> cells(static_cast<std::size_t>(c.screen_rows * kColumns), Cell{' ', 0x07});
    for (const Mark& mark : c.marks) {
      // Row 16, column 38 lands at 15 * 80 + 37 = 1237.
      cells[static_cast<std::size_t>((mark.row - 1) * kColumns + mark.column - 1)] = mark.cell;
    }
    const PromptLine line =
        prompt_line_below(cells, c.screen_rows, kColumns, c.terminal_rows, c.terminal_columns);
    EXPECT_EQ(line.row, c.expected.row);
    EXPECT_EQ(line.line_feed, c.expected.line_feed);
  }
}

}  // namespace
}  // namespace bpm
