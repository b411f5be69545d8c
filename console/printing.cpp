#include "console/printing.hpp"

#include <algorithm>

#include "console/screen.hpp"
#include "input/string_values.hpp"
#include "script/services.hpp"

namespace bpm {

namespace {

/// A pending wrap scrolls before anything more is written on the bottom row.
void settle_pending_wrap() {
  ScreenState& s = screen();
  if (s.cursor_column != 0) return;
  scroll_window(s.attribute);
}

}  // namespace

void scroll_window(std::uint8_t attribute) {
  ScreenState& s = screen();
  for (unsigned row = s.window_top; row < s.window_bottom; ++row) {
    for (unsigned column = s.window_left; column <= s.window_right; ++column) {
      cell_at(static_cast<std::uint8_t>(row), static_cast<std::uint8_t>(column)) =
          cell_at(static_cast<std::uint8_t>(row + 1), static_cast<std::uint8_t>(column));
    }
  }
  for (unsigned column = s.window_left; column <= s.window_right; ++column) {
    cell_at(s.window_bottom, static_cast<std::uint8_t>(column)) = Cell{0x20, attribute};
  }
  s.cursor_row = s.window_bottom;
  s.cursor_column = s.window_left;
}

void write_text(const std::uint8_t* bytes, std::uint16_t count) {
  if (count == 0) return;
  ScreenState& s = screen();
  hide_for_output();
  settle_pending_wrap();
  std::uint8_t row = s.cursor_row;
  std::uint8_t column = s.cursor_column;
  for (std::uint16_t i = 0; i < count; ++i) {
    cell_at(row, column) = Cell{bytes[i], s.attribute};
    ++column;
    if (column <= s.window_right) continue;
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
  ScreenState& s = screen();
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
  const auto end = static_cast<std::uint16_t>(s.cursor_column + length - 1);
  if (end <= s.window_right) return;
  if (length > s.window_right - s.window_left + 1) return;
  end_line();
}

void push_text_constant(const TextConstant& constant) {
  push_new_string(constant.bytes, constant.length);
}

void print_text_item() {
  check_break();
  const StringView text = top_string();
  fit_item(text.length);
  write_text(text.bytes, text.length);
  pop_string();
}

}  // namespace bpm
