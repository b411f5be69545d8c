// The prompt's row below the form's cells: the lowest row that shows anything
// on the terminal, blanks on black showing nothing.
#include "pc/prompt_line_below.hpp"

#include <algorithm>
#include <cstddef>

namespace bpm {

namespace {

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
  if (lowest >= terminal_rows) return {std::max(terminal_rows, 1), true};
  return {lowest + 1, false};
}

}  // namespace bpm
