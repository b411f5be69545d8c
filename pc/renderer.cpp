// The renderer: the changed cells, the colour changes and the cursor moves
// that bring a terminal up to date.
#include "pc/renderer.hpp"

#include <algorithm>

#include "pc/sgr.hpp"

namespace bpm {

namespace {

constexpr std::string_view kHideCursor = "\x1b[?25l", kShowCursor = "\x1b[?25h";
constexpr std::string_view kDefaultColours = "\x1b[0m";
constexpr std::string_view kEraseToLineEnd = "\x1b[K", kEraseBelow = "\x1b[J";
/// Unchanged cells are redrawn to bridge a gap only up to this many.
constexpr int kLongestBridge = 6;

bool is_blank(std::uint8_t character) {
  return character == 0x20 || character == 0x00 || character == 0xFF;
}

// Bits 4 to 6 hold the background; bit 7, the blink, is masked off, so 0x9E and 0x1E both give
// 0x10.
std::uint8_t background_bits(std::uint8_t attribute) {
  return attribute & 0x70;
}

/// A blank shows only its background: its foreground and blink are invisible.
bool looks_the_same(const Cell& a, const Cell& b) {
  if (is_blank(a.character) && is_blank(b.character)) {
    return background_bits(a.attribute) == background_bits(b.attribute);
  }
  return a == b;
}

// Row and column count from 1, and a row's stride is the full screen width even on a narrower
// terminal: row 2, column 1 is index kScreenColumns.
std::size_t index_of(int row, int column) {
  return static_cast<std::size_t>((row - 1) * kScreenColumns + (column - 1));
}

}  // namespace

Renderer::Renderer(GlyphForm form, int terminal_columns, int terminal_rows)
    : form_(form), terminal_columns_(terminal_columns), terminal_rows_(terminal_rows) {}

void Renderer::resize(int terminal_columns, int terminal_rows) {
  terminal_columns_ = terminal_columns;
  terminal_rows_ = terminal_rows;
  // The pen needs no reset here, since the whole redraw that this flag forces empties it.
  whole_screen_needed_ = true;
  cursor_.known = false;
}

// The record of shown cells is kept, so the next update still redraws only what differs from it,
// but starts with an absolute move and sets its colours afresh.
void Renderer::forget_cursor() {
  cursor_.known = false;
  pen_.reset();
}

void Renderer::update(const ScreenImage& image, std::string& out) {
  // The cursor is off while the screen changes anywhere but on the line it
  // stands on (an echo or an erase while typing), so that it never travels
  // visibly over the screen; it comes back at its place afterwards.
  if (!(image.cursor_visible && cursor_inside(image)) || changes_beyond_cursor_row(image)) {
    set_cursor_shown(false, out);
  }
  if (whole_screen_needed_ || shown_.size() != image.cells.size()) {
    draw_whole(image, out);
  } else {
    draw_changes(image, out);
  }
  // This comes last because drawing leaves the terminal's cursor just after the last cell written.
  show_cursor(image, out);
}

void Renderer::finish(std::string& out) {
  out += kDefaultColours;
  pen_.reset();
  set_cursor_shown(true, out);
}

void Renderer::move_cursor(int row, int column, std::string& out) {
  append_cursor_move(out, cursor_, row, column);
  cursor_ = {true, row, column, false};
}

// Any doubt counts as a change: with a whole redraw due or the cursor's place unknown, the answer
// is true and the cursor is hidden. The row skipped is the one where the terminal's cursor stands
// now, not the one the image asks for.
bool Renderer::changes_beyond_cursor_row(const ScreenImage& image) const {
  if (whole_screen_needed_ || shown_.size() != image.cells.size() || !cursor_.known) return true;
  const int rows = std::min(image.rows, terminal_rows_);
  const int columns = std::min(kScreenColumns, terminal_columns_);
  for (int row = 1; row <= rows; ++row) {
    if (row == cursor_.row) continue;
    for (int column = 1; column <= columns; ++column) {
      if (!looks_the_same(shown_[index_of(row, column)], image.cells[index_of(row, column)])) {
        return true;
      }
    }
  }
  return false;
}

void Renderer::draw_whole(const ScreenImage& image, std::string& out) {
  // The copy must come before the loop, as write_cell stores into this record by index and needs
  // it at full size.
  shown_.assign(image.cells.begin(), image.cells.end());
  pen_.reset();
  const int rows = std::min(image.rows, terminal_rows_);
  const int columns = std::min(kScreenColumns, terminal_columns_);
  for (int row = 1; row <= rows; ++row) {
    for (int column = 1; column <= columns; ++column) {
      write_cell(row, column, image.cells[index_of(row, column)], out);
    }
    // Columns beyond the screen's width show the terminal's own blank.
    if (terminal_columns_ > kScreenColumns) {
      // Many terminals erase with the current background colour, so the defaults are set first;
      // otherwise the last cell's background would spread to the right edge.
      out += kDefaultColours;
      out += kEraseToLineEnd;
      pen_.reset();
    }
  }
  if (terminal_rows_ > image.rows) {
    append_cursor_move(out, cursor_, image.rows + 1, 1);
    out += kDefaultColours;
    out += kEraseBelow;
    pen_.reset();
    cursor_ = {true, image.rows + 1, 1, false};
  }
  whole_screen_needed_ = false;
}

void Renderer::draw_changes(const ScreenImage& image, std::string& out) {
  const int rows = std::min(image.rows, terminal_rows_);
  const int columns = std::min(kScreenColumns, terminal_columns_);
  for (int row = 1; row <= rows; ++row) {
    for (int column = 1; column <= columns; ++column) {
      const Cell& cell = image.cells[index_of(row, column)];
      if (looks_the_same(shown_[index_of(row, column)], cell)) continue;
      bridge_gap(image, row, column, out);
      write_cell(row, column, cell, out);
    }
  }
}

// Closes a short gap between the cursor and the next changed cell by writing the cells between
// again, when that takes fewer bytes than a move. Three ASCII cells cost 3 bytes against 4 for ESC
// [ 3 C, so they are redrawn; three box drawing glyphs in UTF-8 cost 9, so the cursor moves. On an
// early return, write_cell makes the move itself.
void Renderer::bridge_gap(const ScreenImage& image, int row, int column, std::string& out) {
  if (!cursor_.known || cursor_.pending_wrap || cursor_.row != row) return;
  const int gap = column - cursor_.column;
  if (gap <= 0 || gap > kLongestBridge) return;
  std::size_t redraw_bytes = 0;
  for (int c = cursor_.column; c < column; ++c) {
    const Cell& cell = image.cells[index_of(row, c)];
    // One cell that needs other colours ends the attempt, so the byte count below is glyphs alone.
    if (!drawable_without_colour_change(cell)) return;
    redraw_bytes += cp437_glyph_bytes(cell.character, form_).size();
  }
  std::string move;
  append_cursor_move(move, cursor_, row, column);
  if (redraw_bytes >= move.size()) return;
  for (int c = cursor_.column; c < column; ++c)
    write_cell(row, c, image.cells[index_of(row, c)], out);
}

bool Renderer::drawable_without_colour_change(const Cell& cell) const {
  if (!pen_) return false;
  if (is_blank(cell.character)) return background_bits(*pen_) == background_bits(cell.attribute);
  return *pen_ == cell.attribute;
}

void Renderer::write_cell(int row, int column, const Cell& cell, std::string& out) {
  append_cursor_move(out, cursor_, row, column);
  // A blank needs only its background; the rest of the colours stay as they
  // are, which saves changing them back for the next character.
  std::uint8_t colours = cell.attribute;
  if (is_blank(cell.character) && pen_) {
    // With pen 0x1E, a blank of attribute 0x4F is drawn in 0x4E: the pen's yellow foreground stays
    // and only the background changes. The record below still takes the cell's own attribute,
    // which looks_the_same treats as equal for blanks.
    colours = static_cast<std::uint8_t>((*pen_ & ~0x70) | background_bits(cell.attribute));
  }
  append_colour_change(out, pen_, colours);
  pen_ = colours;
  out += cp437_glyph_bytes(cell.character, form_);
  shown_[index_of(row, column)] = cell;
  if (column < terminal_columns_) {
    cursor_ = {true, row, column + 1, false};
  } else {
    // After a write in the last column the terminal holds its cursor there until the next
    // character wraps, so the column must not advance; the flag makes the next move start with a
    // carriage return or an absolute position.
    cursor_ = {true, row, column, true};
  }
}

void Renderer::show_cursor(const ScreenImage& image, std::string& out) {
  if (!(image.cursor_visible && cursor_inside(image))) return;
  append_cursor_move(out, cursor_, image.cursor_row, image.cursor_column);
  cursor_ = {true, image.cursor_row, image.cursor_column, false};
  set_cursor_shown(true, out);
}

void Renderer::set_cursor_shown(bool shown, std::string& out) {
  if (cursor_shown_ == shown) return;
  out += shown ? kShowCursor : kHideCursor;
  cursor_shown_ = shown;
}

// The limit is the smaller of screen and terminal, so a cursor on a part cut off by a small
// terminal is hidden rather than shown at a wrong place.
bool Renderer::cursor_inside(const ScreenImage& image) const {
  return image.cursor_row >= 1 && image.cursor_row <= std::min(image.rows, terminal_rows_) &&
         image.cursor_column >= 1 &&
         image.cursor_column <= std::min(kScreenColumns, terminal_columns_);
}

}  // namespace bpm
