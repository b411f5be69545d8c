#pragma once

#include <cstdint>

#include "platform/cell_display.hpp"

namespace bpm {

/// The one text screen of the program.
struct ScreenState {
  std::uint8_t mode = 3;
  std::uint8_t rows = 25;
  std::uint8_t columns = 80;
  /// The text window, in which printing wraps and scrolls.
  std::uint8_t window_left = 1, window_top = 1, window_right = 80, window_bottom = 25;
  /// The logical cursor; column 0 is a pending wrap at the window's bottom row.
  std::uint8_t cursor_row = 1, cursor_column = 1;
  std::uint8_t attribute = 0x07;
  std::uint16_t border = 0;
  bool cursor_hidden = true;
  bool snow_safe = false;
  /// As found at start-up, put back at the end.
  VideoState startup;
};

ScreenState& screen();

/// Reads the display's state into the screen model; the cursor stays as found.
void video_initialise(CellDisplay& display);
/// Puts the hardware cursor at the logical cursor, as visible as it was at
/// start-up. The screen keeps its contents.
void video_restore();

/// Switches the hardware cursor off or on.
void set_cursor_hidden(bool hidden);

/// Sets the logical cursor (column 0: pending wrap) and, when the hardware
/// cursor is visible, moves it there.
void move_cursor(std::uint8_t row, std::uint8_t column);

/// The cell at a screen position counted from 1.
Cell& cell_at(std::uint8_t row, std::uint8_t column);

/// Bracket every store into the cells: the hardware cursor is off while the
/// cells change.
void hide_for_output();
void restore_after_output();

}  // namespace bpm
