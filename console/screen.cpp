#include "console/screen.hpp"

#include "platform/platform.hpp"
#include "script/services.hpp"

namespace bpm {

namespace {

ScreenState g_screen;
bool g_hidden_for_output = false;

CellDisplay& display() {
  return platform().display;
}

void place_hardware_cursor() {
  const ScreenState& s = g_screen;
  const std::uint8_t column = s.cursor_column == 0 ? s.window_left : s.cursor_column;
  display().set_hardware_cursor(s.cursor_row, column, !s.cursor_hidden);
}

}  // namespace

ScreenState& screen() {
  return g_screen;
}

void video_initialise(CellDisplay& shown) {
  ScreenState& s = g_screen;
  s = ScreenState{};
  s.startup = shown.startup_state();
  s.mode = s.startup.mode;
  s.rows = s.startup.rows == 0 ? 25 : s.startup.rows;
  s.columns = (s.mode == 0 || s.mode == 1) ? 40 : 80;
  s.window_left = 1;
  s.window_top = 1;
  s.window_right = s.columns;
  s.window_bottom = s.rows;
  s.cursor_row = s.startup.cursor_row;
  s.cursor_column = s.startup.cursor_column;
  s.attribute = 0x07;
  s.border = 0;
  s.cursor_hidden = !s.startup.cursor_visible;
  g_hidden_for_output = false;
  move_cursor(s.cursor_row, s.cursor_column);
}

void video_restore() {
  g_screen.cursor_hidden = !g_screen.startup.cursor_visible;
  place_hardware_cursor();
}

void set_cursor_hidden(bool hidden) {
  g_screen.cursor_hidden = hidden;
  place_hardware_cursor();
}

void move_cursor(std::uint8_t row, std::uint8_t column) {
  g_screen.cursor_row = row;
  g_screen.cursor_column = column;
  if (!g_screen.cursor_hidden) place_hardware_cursor();
}

Cell& cell_at(std::uint8_t row, std::uint8_t column) {
  const std::size_t index =
      static_cast<std::size_t>(row - 1) * g_screen.columns + static_cast<std::size_t>(column - 1);
  return display().cells()[index];
}

void hide_for_output() {
  if (g_screen.cursor_hidden) return;
  g_hidden_for_output = true;
  set_cursor_hidden(true);
}

void restore_after_output() {
  if (!g_hidden_for_output) return;
  g_hidden_for_output = false;
  set_cursor_hidden(false);
}

// --- The screen services of the main script ---------------------------------

void set_color(std::uint16_t foreground, std::uint16_t background, std::uint16_t border,
               std::uint8_t given) {
  ScreenState& s = g_screen;
  if (given & kGivenForeground) {
    if (foreground > 31) raise_error(5);
    const auto colour = static_cast<std::uint8_t>(foreground & 0x0F);
    const std::uint8_t blink = foreground >= 16 ? 0x80 : 0x00;
    s.attribute = static_cast<std::uint8_t>((s.attribute & 0x70) | colour | blink);
  }
  if (given & kGivenBackground) {
    if (background > 15) raise_error(5);
    s.attribute = static_cast<std::uint8_t>((s.attribute & 0x8F) | ((background & 0x07) << 4));
  }
  if (given & kGivenBorder) {
    if (border > 15) raise_error(5);
    s.border = border;
    display().set_border(static_cast<std::uint8_t>(border));
  }
}

void locate(std::uint16_t row, std::uint16_t column) {
  ScreenState& s = g_screen;
  std::uint8_t new_row = s.cursor_row;
  std::uint8_t new_column = s.cursor_column;
  if (row != kNotGiven) {
    if (row < 1 || row > 255 || row < s.window_top || row > s.window_bottom) raise_error(5);
    new_row = static_cast<std::uint8_t>(row);
  }
  if (column != kNotGiven) {
    if (column < 1 || column > 255 || column < s.window_left || column > s.window_right) {
      raise_error(5);
    }
    new_column = static_cast<std::uint8_t>(column);
  }
  move_cursor(new_row, new_column);
}

namespace {

void fill_row(std::uint8_t row, std::uint8_t left, std::uint8_t right) {
  for (unsigned column = left; column <= right; ++column) {
    cell_at(row, static_cast<std::uint8_t>(column)) = Cell{0x20, g_screen.attribute};
  }
}

void clear_window() {
  const ScreenState& s = g_screen;
  hide_for_output();
  for (unsigned row = s.window_top; row <= s.window_bottom; ++row) {
    fill_row(static_cast<std::uint8_t>(row), s.window_left, s.window_right);
  }
  restore_after_output();
  move_cursor(s.window_top, s.window_left);
}

}  // namespace

void clear_screen(std::int16_t which) {
  const ScreenState& s = g_screen;
  switch (which) {
    case -1:
    case 2:
    case 0:  // the window is the whole screen
      clear_window();
      break;
    case 1:
      move_cursor(s.window_top, s.window_left);
      break;
    case 3:
      hide_for_output();
      fill_row(s.rows, 1, s.columns);
      restore_after_output();
      move_cursor(s.cursor_row, s.cursor_column);
      break;
    default:
      break;
  }
}

}  // namespace bpm
