// The line editor: keys typed, echoed and erased, until Enter.
#include "input/line_editor.hpp"

#include <algorithm>

#include "console/printing.hpp"
#include "console/screen.hpp"
#include "input/keyboard.hpp"

namespace bpm {

namespace {

constexpr std::uint8_t kBackspace = 8;
constexpr std::uint8_t kEscape = 27;
constexpr std::uint8_t kEnter = 13;

InputLineBuffer g_line;

/// One cell back, to the last column of the row above from the left column;
/// from a pending wrap, back onto the bottom-right cell.
void step_back() {
  const ScreenState& s = screen();
  int column = s.cursor_column == 0 ? s.window_right + 1 : s.cursor_column;
  int row = s.cursor_row;
  if (--column < s.window_left) {
    column = s.window_right;
    --row;
  }
  move_cursor(static_cast<std::uint8_t>(row), static_cast<std::uint8_t>(column));
}

/// Blanks the cell of the last typed byte and leaves the cursor on it. At the
/// window's top-left cell nothing can be erased: the byte stays.
void erase_last() {
  const ScreenState& s = screen();
  if (s.cursor_row == s.window_top && s.cursor_column == s.window_left) return;
  --g_line.length;
  step_back();
  write_char(' ');
  step_back();
}

/// Puts the hardware cursor where the logical cursor stands.
void follow_cursor() {
  move_cursor(screen().cursor_row, screen().cursor_column);
}

}  // namespace

InputLineBuffer& input_line() {
  return g_line;
}

void fill_input_line(std::string_view typed) {
  const auto length =
      static_cast<std::uint16_t>(std::min<std::size_t>(typed.size(), kMaxLineLength));
  std::copy_n(typed.begin(), length, g_line.bytes.begin());
  g_line.bytes[length] = 0;
  g_line.length = length;
  g_line.position = 0;
  g_line.remaining = length;
}

void edit_line() {
  const bool was_hidden = screen().cursor_hidden;
  if (was_hidden) {
    set_cursor_hidden(false);
    follow_cursor();
  }
  for (;;) {
    const std::uint16_t key = read_key();
    const auto character = static_cast<std::uint8_t>(key & 0xFF);
    if (character == kBackspace || key == kKeyLeft) {
      if (g_line.length > 0) erase_last();
      follow_cursor();
    } else if (character == kEscape) {
      for (std::uint16_t typed = g_line.length; typed > 0; --typed) erase_last();
      follow_cursor();
    } else if (character == kEnter) {
      g_line.bytes[g_line.length] = 0;
      g_line.remaining = g_line.length;
      if (was_hidden) set_cursor_hidden(true);
      return;
    } else if (g_line.length < kMaxLineLength) {
      // Every other key is typed as its character code: an extended key as a
      // NUL byte, shown as a blank cell.
      g_line.bytes[g_line.length++] = character;
      write_char(character);
    }
  }
}

}  // namespace bpm
