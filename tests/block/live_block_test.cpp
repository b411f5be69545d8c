// The live block: the bytes that draw its lines at the cursor and redraw
// them in place.
#include "block/live_block.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace bpm {
namespace {

constexpr TerminalSize k80x24{80, 24};
using Lines = std::vector<std::string>;

TEST(LiveBlock, TheFirstUpdateHidesTheCursorAndDrawsEveryLineAtTheCursor) {
  LiveBlock block;
  EXPECT_EQ(block.update(Lines{"one", "two", "three"}, k80x24),
            "\x1b[?25l\r\x1b[Kone\r\n\x1b[Ktwo\r\n\x1b[Jthree\x1b[2A\r");
}

TEST(LiveBlock, AfterTextOnTheCursorsLineTheBlockBeginsBelowIt) {
  LiveBlock block;
  block.begin_below_text();
  EXPECT_EQ(block.update(Lines{"one", "two"}, k80x24),
            "\x1b[?25l\r\n\r\x1b[Kone\r\n\x1b[Jtwo\x1b[1A\r");
  // Drawn whole again after a resize or a stop, where it began.
  block.forget();
  EXPECT_EQ(block.update(Lines{"one"}, TerminalSize{40, 24}), "\x1b[?25l\r\x1b[Jone\r");
}

TEST(LiveBlock, AnUpdateWritesOnlyTheLinesThatChanged) {
  LiveBlock block;
  block.update(Lines{"one", "two", "three"}, k80x24);
  EXPECT_EQ(block.update(Lines{"one", "TWO", "three"}, k80x24), "\r\n\x1b[KTWO\r\n\x1b[2A\r");
  EXPECT_EQ(block.update(Lines{"one", "TWO", "3"}, k80x24), "\r\n\n\x1b[K3\x1b[2A\r");
  EXPECT_EQ(block.update(Lines{"one", "TWO", "3"}, k80x24), "") << "nothing changed";
  // More lines: the new ones are written below.
  EXPECT_EQ(block.update(Lines{"one", "TWO", "3", "4"}, k80x24), "\r\n\n\n\x1b[K4\x1b[3A\r");
  // Fewer: the new last line is written again and erases all below it.
  EXPECT_EQ(block.update(Lines{"one", "TWO"}, k80x24), "\r\n\x1b[JTWO\x1b[1A\r");
  EXPECT_EQ(block.update(Lines{"only"}, k80x24), "\r\x1b[Jonly\r");
}

TEST(LiveBlock, LinesAreCutToTheWidthAndTheBlockToTheRows) {
  LiveBlock block;
  EXPECT_EQ(block.update(Lines{"0123456789abc", "short", "third"}, TerminalSize{10, 2}),
            "\x1b[?25l\r\x1b[K012345678\r\n\x1b[Jshort\x1b[1A\r");
  EXPECT_EQ(LiveBlock::usable_width(TerminalSize{10, 2}), 9u);
  EXPECT_EQ(LiveBlock::usable_width(TerminalSize{1, 2}), 1u);
  // A terminal that tells no size is taken as 80 columns, rows unbounded.
  LiveBlock unknown;
  const std::string long_line(100, 'x');
  EXPECT_EQ(unknown.update(Lines{long_line, "b", "c"}, TerminalSize{}),
            "\x1b[?25l\r\x1b[K" + std::string(79, 'x') + "\r\n\x1b[Kb\r\n\x1b[Jc\x1b[2A\r");
}

TEST(LiveBlock, NoByteOfALineActsOnTheTerminal) {
  LiveBlock block;
  EXPECT_EQ(block.update(Lines{"a\x1b[2Jb\x07\xc3\xa9\x7f"}, k80x24),
            "\x1b[?25l\r\x1b[Ja?[2Jb????\r");
}

TEST(LiveBlock, EraseLeavesTheCursorShownWhereTheBlockBegan) {
  LiveBlock block;
  EXPECT_EQ(block.erase(), "") << "nothing drawn";
  block.update(Lines{"one", "two"}, k80x24);
  EXPECT_EQ(block.erase(), "\r\x1b[J\x1b[?25h");
  EXPECT_EQ(block.erase(), "");
  // Drawn again whole afterwards, and after a resize or a stop.
  EXPECT_EQ(block.update(Lines{"one", "two"}, k80x24),
            "\x1b[?25l\r\x1b[Kone\r\n\x1b[Jtwo\x1b[1A\r");
  block.forget();
  EXPECT_EQ(block.update(Lines{"one", "two"}, TerminalSize{60, 24}),
            "\x1b[?25l\r\x1b[Kone\r\n\x1b[Jtwo\x1b[1A\r");
}

}  // namespace
}  // namespace bpm
