// The move to the shell's prompt that a signal handler writes: to the row
// noted, or a line feed on a bottom row that shows something.
#include "terminal/prompt_line.hpp"

#include <gtest/gtest.h>

#include <string>

namespace bpm {
namespace {

std::string prompt_move(bool ending) {
  char bytes[16];
  return {bytes, append_prompt_move(bytes, sizeof bytes, ending)};
}

TEST(PromptLine, ASignalHandlerMovesTheCursorFromTheBottomRowsStart) {
  // An ending goes to the prompt's row; a stop stays on the bottom row,
  // which a line feed makes blank when it shows something.
  note_prompt_line({17, false});
  EXPECT_EQ(prompt_move(true), "\x1b[17;1H");
  EXPECT_EQ(prompt_move(false), "");
  note_prompt_line({24, true});
  EXPECT_EQ(prompt_move(true), "\r\n");
  EXPECT_EQ(prompt_move(false), "\r\n");
  forget_prompt_line();
  EXPECT_EQ(prompt_move(true), "");
  EXPECT_EQ(prompt_move(false), "");
}

}  // namespace
}  // namespace bpm
