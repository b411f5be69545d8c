// The screen in memory.
#include "tests/form_support/memory_display.hpp"

namespace bpm::test {

// A state with 0 rows gets 25, so there are always cells to draw on. The public cursor fields
// start from the same state that startup_state() reports, and later cursor moves leave that state
// as it was.
MemoryDisplay::MemoryDisplay(VideoState state, std::uint8_t columns)
    : cursor_row(state.cursor_row),
      cursor_column(state.cursor_column),
      cursor_visible(state.cursor_visible),
      state_(state),
      columns_(columns),
      cells_(static_cast<std::size_t>(columns) * (state.rows == 0 ? 25 : state.rows)) {}

void MemoryDisplay::set_hardware_cursor(std::uint8_t row, std::uint8_t column, bool visible) {
  cursor_row = row;
  cursor_column = column;
  cursor_visible = visible;
}

// Counts from 1 and checks no bounds: the position must lie on the screen.
const Cell& MemoryDisplay::at(int row, int column) const {
  return cells_[static_cast<std::size_t>((row - 1) * columns_ + (column - 1))];
}

// Both ends are included; a `first` beyond `last` gives an empty string.
std::string MemoryDisplay::text(int row, int first, int last) const {
  std::string result;
  for (int column = first; column <= last; ++column) {
    result += static_cast<char>(at(row, column).character);
  }
  return result;
}

}  // namespace bpm::test
