// The cursor moves the renderer sends: the shortest bytes from a known
// place, a pending wrap, an unknown place.
#include "pc/cursor_motion.hpp"

#include <gtest/gtest.h>

namespace bpm {
namespace {

struct Move {
  TerminalCursor from;
  int row, column;
  std::string_view bytes;
};

TEST(CursorMotion, TheShortestMoveIsChosen) {
  const TerminalCursor unknown{};
  const Move moves[] = {
      {{true, 16, 38, false}, 16, 38, ""},  // already there
      {unknown, 1, 1, "\x1b[H"},            // unknown: absolute
      {unknown, 16, 38, "\x1b[16;38H"},
      {unknown, 5, 1, "\x1b[5H"},
      {{true, 16, 40, false}, 16, 38, "\b\b"},      // two back
      {{true, 16, 60, false}, 16, 38, "\x1b[38G"},  // as short as 22 back
      {{true, 16, 38, false}, 16, 39, "\x1b[C"},
      {{true, 16, 38, false}, 16, 70, "\x1b[70G"},
      {{true, 16, 38, false}, 16, 45, "\x1b[7C"},
      {{true, 16, 38, false}, 17, 1, "\r\n"},
      {{true, 16, 38, false}, 18, 1, "\r\n\n"},
      {{true, 16, 38, false}, 16, 1, "\r"},
      {{true, 16, 38, false}, 17, 38, "\x1b[B"},
      {{true, 16, 38, false}, 15, 38, "\x1b[A"},
      {{true, 16, 80, true}, 16, 79, "\r\x1b[79G"},  // after the last column: from column 1
      {{true, 16, 80, true}, 17, 1, "\r\n"},
      {{true, 16, 80, true}, 16, 2, "\r\x1b[C"},
      {{true, 20, 10, false}, 2, 50, "\x1b[2;50H"},
  };
  for (const Move& move : moves) {
    std::string out;
    append_cursor_move(out, move.from, move.row, move.column);
    EXPECT_EQ(out, move.bytes) << "to " << move.row << "," << move.column << " from "
                               << move.from.row << "," << move.from.column;
  }
}

}  // namespace
}  // namespace bpm
