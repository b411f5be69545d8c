// The cursor moved to a row and column inside the text window.
#include "console/locate.hpp"

#include "console/screen.hpp"
#include "pc/program_exit.hpp"

namespace bpm {

namespace {

/// A row or column must be 1 to 255 and lie inside the window's bounds.
bool in_bounds(std::uint16_t value, std::uint8_t low, std::uint8_t high) {
  return value >= 1 && value <= 255 && value >= low && value <= high;
}

}  // namespace

void locate(std::uint16_t row, std::uint16_t column) {
  const ScreenState& s = screen();
  std::uint8_t new_row = s.cursor_row;
  std::uint8_t new_column = s.cursor_column;  // a pending wrap stays when no column is given
  if (row != kNotGiven) {
    if (!in_bounds(row, s.window_top, s.window_bottom)) raise_error(5);
    new_row = static_cast<std::uint8_t>(row);
  }
  if (column != kNotGiven) {
    if (!in_bounds(column, s.window_left, s.window_right)) raise_error(5);
    new_column = static_cast<std::uint8_t>(column);
  }
  move_cursor(new_row, new_column);
}

}  // namespace bpm
