/*
 * Works out the row where a prompt can stand below the picture and turns it into terminal bytes. A
 * row from prompt_line_below goes through note_prompt_line into one sig_atomic_t, which
 * append_prompt_move later reads. That last step uses only stack buffers and the caller's memory,
 * so a signal handler can run it.
 */
#include "platform/prompt_line.hpp"

#include <algorithm>
#include <csignal>
#include <cstdint>

namespace bpm {

namespace {

/// The prompt's row for the handlers: -1 when none is known, 0 when the
/// bottom row shows something, otherwise the row.
volatile std::sig_atomic_t g_prompt_row = -1;

// Foreground colour does not count: a space with attribute 0x07 shows nothing, one with 0x17 shows
// its background.
bool shows_nothing(const Cell& cell) {
  const bool blank = cell.character == 0x20 || cell.character == 0x00 || cell.character == 0xFF;
  return blank && (cell.attribute & 0x70) == 0;
}

}  // namespace

PromptLine prompt_line_below(std::span<const Cell> cells, int screen_rows, int screen_columns,
                             int terminal_rows, int terminal_columns) {
  const int rows = std::min(screen_rows, terminal_rows);
  const int columns = std::min(screen_columns, terminal_columns);
  int lowest = 0;
  for (int row = rows; row >= 1 && lowest == 0; --row) {
    const auto start = cells.begin() + static_cast<std::ptrdiff_t>(row - 1) * screen_columns;
    if (!std::all_of(start, start + columns, shows_nothing)) lowest = row;
  }
  // With 25 terminal rows, text on row 24 gives row 25; text on row 25 leaves no free row, so a
  // line feed must scroll one in.
  if (lowest >= terminal_rows) return {std::max(terminal_rows, 1), true};
  return {lowest + 1, false};
}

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
    // Row 25 is stored as 5, 2 and copied out backwards.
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
