// Printing at the cursor: glyphs written into the cells, wrapping at the
// window's edge, scrolling at its bottom, the pending wrap.
#include "console/printing.hpp"

#include <algorithm>

#include "console/screen.hpp"

namespace bpm {

namespace {

/// A pending wrap scrolls before anything more is written or a line ends.
void settle_pending_wrap() {
  const ScreenState& s = screen();
  if (s.cursor_column == 0) scroll_window(s.attribute);
}

}  // namespace

void scroll_window(std::uint8_t attribute) {
  ScreenState& s = screen();
  for (unsigned row = s.window_top; row < s.window_bottom; ++row) {
    const auto below = row_cells(static_cast<std::uint8_t>(row + 1), s.window_left, s.window_right);
    std::ranges::copy(
        below, row_cells(static_cast<std::uint8_t>(row), s.window_left, s.window_right).begin());
  }
  std::ranges::fill(row_cells(s.window_bottom, s.window_left, s.window_right),
                    Cell{0x20, attribute});
  s.cursor_row = s.window_bottom;
  s.cursor_column = s.window_left;
}

void write_text(const std::uint8_t* bytes, std::uint16_t count) {
  if (count == 0) return;
  const ScreenState& s = screen();
  hide_for_output();
  settle_pending_wrap();
  std::uint8_t row = s.cursor_row;
  std::uint8_t column = s.cursor_column;
  for (std::uint16_t i = 0; i < count; ++i) {
    cell_at(row, column) = Cell{bytes[i], s.attribute};
    if (column < s.window_right) {
      ++column;
      continue;
    }
    column = s.window_left;
    if (row < s.window_bottom) {
      ++row;
    } else if (i + 1 < count) {
      scroll_window(s.attribute);
    } else {
      column = 0;  // pending wrap: the scroll waits for the next output
    }
  }
  move_cursor(row, column);
  restore_after_output();
}

void write_char(std::uint8_t byte) {
  write_text(&byte, 1);
}

void end_line() {
  const ScreenState& s = screen();
  hide_for_output();
  settle_pending_wrap();
  std::uint8_t row = s.cursor_row;
  if (row < s.window_bottom) {
    ++row;
  } else {
    scroll_window(s.attribute);
  }
  move_cursor(row, s.window_left);
  restore_after_output();
}

void fit_item(std::uint16_t length) {
  const ScreenState& s = screen();
  // Computed in 16 bits, as the item's length is: a pending wrap counts as column 0.
  const auto end = static_cast<std::uint16_t>(s.cursor_column + length - 1);
  if (end <= s.window_right) return;
  if (length > s.window_right - s.window_left + 1) return;  // wraps wherever it starts
  end_line();
}

}  // namespace bpm
