// The prompt line as the signal handlers see it: one flag that the front end
// sets after each drawing, and the bytes that move the cursor to it.
#include "terminal/prompt_line.hpp"

#include <algorithm>
#include <csignal>

namespace bpm {

namespace {

/// The prompt's row for the handlers: -1 when none is known, 0 when the
/// bottom row shows something, otherwise the row.
volatile std::sig_atomic_t g_prompt_row = -1;

}  // namespace

void note_prompt_line(const PromptLine& line) {
  g_prompt_row = line.line_feed ? 0 : line.row;
}

void forget_prompt_line() {
  g_prompt_row = -1;
}

std::size_t append_prompt_move(char* out, std::size_t room, bool ending) noexcept {
  const int row = g_prompt_row;
  char move[16];
  std::size_t length = 0;
  if (row == 0) {
    move[length++] = '\r';
    move[length++] = '\n';
  } else if (row > 0 && ending) {
    // ESC [ row ; 1 H, the row's digits written from the last.
    char digits[12];
    std::size_t count = 0;
    for (int rest = row; rest > 0 && count < sizeof digits; rest /= 10) {
      digits[count++] = static_cast<char>('0' + rest % 10);
    }
    move[length++] = '\x1b';
    move[length++] = '[';
    while (count > 0 && length < sizeof move - 3) move[length++] = digits[--count];
    move[length++] = ';';
    move[length++] = '1';
    move[length++] = 'H';
  }
  if (length > room) return 0;
  std::copy(move, move + length, out);
  return length;
}

}  // namespace bpm
