// The PC's text display: its cells, the hardware cursor and the border, as
// the form writes them.
#pragma once

#include <cstdint>
#include <span>

namespace bpm {

/// One character cell of the text screen: a code page 437 byte and its attribute.
struct Cell {
  std::uint8_t character = 0x20;
  std::uint8_t attribute = 0x07;
  friend bool operator==(const Cell&, const Cell&) = default;
};

/// What the display reports when the program starts.
struct VideoState {
  /// 3 is 80-column colour text.
  std::uint8_t mode = 3;
  /// The number of rows, or 0 when the display reports none (25 is then assumed).
  std::uint8_t rows = 25;
  /// The hardware cursor, counted from 1.
  std::uint8_t cursor_row = 1;
  std::uint8_t cursor_column = 1;
  bool cursor_visible = true;
};

/// The text display: its cell memory, the hardware cursor and the border.
class CellDisplay {
 public:
  virtual ~CellDisplay() = default;

  /// The mode, rows and cursor as found at start-up.
  virtual VideoState startup_state() const = 0;
  /// The display memory: rows x columns cells in row order, written directly.
  virtual std::span<Cell> cells() = 0;
  /// Places the hardware cursor (row and column from 1) and shows or hides it.
  virtual void set_hardware_cursor(std::uint8_t row, std::uint8_t column, bool visible) = 0;
  /// Sets the border colour; a display without a border ignores it.
  virtual void set_border(std::uint8_t colour) = 0;
  /// Brings what the user sees up to date with the cells and the cursor.
  /// Called before the program waits for a key and when it ends.
  virtual void present() = 0;
};

}  // namespace bpm
