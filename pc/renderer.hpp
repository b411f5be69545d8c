// The screen image sent to a terminal as what differs from what it shows.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "pc/cell_display.hpp"
#include "pc/cp437.hpp"
#include "pc/cursor_motion.hpp"

namespace bpm {

/// The width of the program's screen.
inline constexpr int kScreenColumns = 80;

/// What the program's display memory and hardware cursor hold.
struct ScreenImage {
  /// rows x kScreenColumns cells in row order.
  std::span<const Cell> cells;
  int rows = 25;
  /// The hardware cursor, counted from 1.
  int cursor_row = 1;
  int cursor_column = 1;
  bool cursor_visible = false;
};

/// Brings a terminal up to date with a screen image by sending only what
/// differs from what the terminal shows: changed cells, colour changes where
/// the colours change, cursor moves where the next change is not under the
/// cursor. A terminal smaller than the image shows the part that fits.
class Renderer {
 public:
  Renderer(GlyphForm form, int terminal_columns, int terminal_rows);

  /// The terminal has a new size; its whole screen is drawn at the next update.
  void resize(int terminal_columns, int terminal_rows);
  /// Something else wrote to the terminal: the cursor and colours are unknown.
  void forget_cursor();
  /// Appends the bytes that make the terminal show `image`.
  void update(const ScreenImage& image, std::string& out);
  /// Appends the bytes that hand the terminal back: colours reset, cursor shown.
  void finish(std::string& out);
  /// Appends the bytes that take the cursor to `row`, `column` (from 1,
  /// inside the terminal); none when it is there.
  void move_cursor(int row, int column, std::string& out);

 private:
  /// Whether the update changes cells on another row than the cursor's.
  bool changes_beyond_cursor_row(const ScreenImage& image) const;
  void draw_whole(const ScreenImage& image, std::string& out);
  void draw_changes(const ScreenImage& image, std::string& out);
  /// Draws the unchanged cells before the next change on the row when that
  /// is shorter than moving over them.
  void bridge_gap(const ScreenImage& image, int row, int column, std::string& out);
  bool drawable_without_colour_change(const Cell& cell) const;
  void write_cell(int row, int column, const Cell& cell, std::string& out);
  void show_cursor(const ScreenImage& image, std::string& out);
  void set_cursor_shown(bool shown, std::string& out);
  bool cursor_inside(const ScreenImage& image) const;

  GlyphForm form_;
  int terminal_columns_;
  int terminal_rows_;
  bool whole_screen_needed_ = true;
  /// What the terminal shows of the image, for the cells that fit on it.
  std::vector<Cell> shown_;
  /// The terminal's current colours as a text attribute; none when unknown.
  std::optional<std::uint8_t> pen_;
  TerminalCursor cursor_;
  std::optional<bool> cursor_shown_;
};

}  // namespace bpm
