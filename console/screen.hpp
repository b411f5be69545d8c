// The form's text screen: its mode, text window, cursor and attribute, and
// its cells on the display.
#pragma once

#include <cstdint>
#include <span>

#include "pc/cell_display.hpp"

namespace bpm {

/// The one text screen of the program.
struct ScreenState {
  /// The video mode found at start-up: 0 or 1 (40 columns), 2, 3 or 7 (80 columns).
  std::uint8_t mode = 3;
  std::uint8_t rows = 25;
  std::uint8_t columns = 80;
  /// The text window, in which printing wraps and scrolls and which clearing clears.
  std::uint8_t window_left = 1, window_top = 1, window_right = 80, window_bottom = 25;
  /// The logical cursor; column 0 is a pending wrap at the window's bottom row.
  std::uint8_t cursor_row = 1, cursor_column = 1;
  /// The colours every written cell takes: bits 0-3 foreground, 4-6 background, 7 blink.
  std::uint8_t attribute = 0x07;
  std::uint16_t border = 0;
  /// The hardware cursor is switched off.
  bool cursor_hidden = true;
  /// Cell stores wait for the display; no visible effect on today's displays.
  bool snow_safe = false;
  /// As found at start-up, put back at the end.
  VideoState startup;
};

ScreenState& screen();

/// Reads the display's state into the screen model; the cursor stays as found
/// and the screen keeps what the previous program left on it.
void video_initialise(CellDisplay& display);
/// Puts the hardware cursor at the logical cursor, as visible as it was at
/// start-up. The screen keeps its contents.
void video_restore();

/// Chooses snow-safe output; only the 80-column colour modes 2 and 3 use it.
void set_snow_safe_output(bool requested);

/// Switches the hardware cursor off or on.
void set_cursor_hidden(bool hidden);

/// Sets the logical cursor (column 0: pending wrap) and, when the hardware
/// cursor is visible, moves it there.
void move_cursor(std::uint8_t row, std::uint8_t column);

/// The cell at a screen position counted from 1; a position off the screen
/// gives a scratch cell, so that no store can land outside the display.
Cell& cell_at(std::uint8_t row, std::uint8_t column);
/// The cells of one screen row from column `left` to column `right`.
std::span<Cell> row_cells(std::uint8_t row, std::uint8_t left, std::uint8_t right);

/// Bracket every store into the cells. A visible hardware cursor is told its
/// new place once, when the output is done, not once per character.
void hide_for_output();
void restore_after_output();

}  // namespace bpm
