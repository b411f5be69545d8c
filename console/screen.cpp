// The one text screen: its state, the cells of the display and the hardware
// cursor that follows the logical one.
#include "console/screen.hpp"

#include <algorithm>

#include "pc/platform.hpp"

namespace bpm {

namespace {

ScreenState g_screen;
/// Set between hide_for_output and restore_after_output while the hardware
/// cursor is visible: cursor moves are only recorded until the output ends.
bool g_output_open = false;
Cell g_scratch_cell;

CellDisplay& display() {
  return platform().display;
}

std::uint8_t columns_of_mode(std::uint8_t mode) {
  return (mode == 0 || mode == 1) ? 40 : 80;
}

/// Tells the display where the logical cursor stands; a pending wrap shows
/// the cursor at the left cell of its row.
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
  s.columns = columns_of_mode(s.mode);
  s.rows = s.startup.rows == 0 ? 25 : s.startup.rows;
  // Never address more rows than the display memory holds.
  const std::size_t rows_held = shown.cells().size() / s.columns;
  s.rows = static_cast<std::uint8_t>(std::clamp<std::size_t>(rows_held, 1, s.rows));
  s.window_left = 1;
  s.window_top = 1;
  s.window_right = s.columns;
  s.window_bottom = s.rows;
  s.attribute = 0x07;
  s.border = 0;
  s.cursor_hidden = !s.startup.cursor_visible;
  g_output_open = false;
  move_cursor(std::clamp(s.startup.cursor_row, s.window_top, s.window_bottom),
              std::clamp(s.startup.cursor_column, s.window_left, s.window_right));
}

void video_restore() {
  g_output_open = false;
  g_screen.cursor_hidden = !g_screen.startup.cursor_visible;
  place_hardware_cursor();
}

void set_snow_safe_output(bool requested) {
  g_screen.snow_safe = requested && (g_screen.mode == 2 || g_screen.mode == 3);
}

void set_cursor_hidden(bool hidden) {
  g_screen.cursor_hidden = hidden;
  place_hardware_cursor();
}

void move_cursor(std::uint8_t row, std::uint8_t column) {
  g_screen.cursor_row = row;
  g_screen.cursor_column = column;
  if (!g_screen.cursor_hidden && !g_output_open) place_hardware_cursor();
}

Cell& cell_at(std::uint8_t row, std::uint8_t column) {
  const ScreenState& s = g_screen;
  if (row < 1 || row > s.rows || column < 1 || column > s.columns) return g_scratch_cell;
  const std::size_t index =
      static_cast<std::size_t>(row - 1) * s.columns + static_cast<std::size_t>(column - 1);
  return display().cells()[index];
}

std::span<Cell> row_cells(std::uint8_t row, std::uint8_t left, std::uint8_t right) {
  if (right < left || &cell_at(row, left) == &g_scratch_cell ||
      &cell_at(row, right) == &g_scratch_cell) {
    return {};
  }
  return {&cell_at(row, left), static_cast<std::size_t>(right - left + 1)};
}

void hide_for_output() {
  // Nothing the cells hold is shown before the display is brought up to
  // date, so a visible cursor need not be switched off around the stores;
  // it is only kept from following every character.
  if (!g_screen.cursor_hidden) g_output_open = true;
}

void restore_after_output() {
  if (!g_output_open) return;
  g_output_open = false;
  place_hardware_cursor();
}

}  // namespace bpm
