// A small terminal that understands what the renderer sends, for its tests.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace bpm::test {

/// The SGR colour number of a text attribute's foreground (30-37, 90-97)
/// and of its background (40-47), as the palette's colours are numbered on
/// a terminal.
int sgr_foreground(std::uint8_t attribute);
int sgr_background(std::uint8_t attribute);

/// A small terminal that understands what the renderer sends (printing with
/// automatic wrap, CR, LF without a carriage return, BS, cursor moves, erase
/// in line and below, colours, cursor visibility), to check what the bytes
/// show rather than what they are, also as the Linux console shows them.
/// Anything else fails the test.
class ScreenEmulator {
 public:
  struct Cell {
    char32_t glyph = U'x';  // the terminal's previous content
    int foreground = -1;    // SGR colour number; -1 the default
    int background = -1;
    bool blink = false;
    /// The Linux console's bold: SGR 90-97 set it along with the colour,
    /// and it stays until 22 or 0.
    bool bold = false;

    /// The foreground as the Linux console shows it: a dark one under its
    /// bold shows bright. Other terminals show `foreground`.
    int console_foreground() const {
      return bold && foreground >= 30 && foreground <= 37 ? foreground + 60 : foreground;
    }
  };

  ScreenEmulator(int columns, int rows);

  /// Interprets the bytes as the terminal would.
  void feed(std::string_view bytes);

  const Cell& at(int row, int column) const;
  int columns() const { return columns_; }
  int rows() const { return rows_; }
  int cursor_row() const { return row_; }
  int cursor_column() const { return column_; }
  bool cursor_visible() const { return cursor_visible_; }

 private:
  void print(char32_t glyph);
  void control_sequence(std::string_view parameters, char final);
  void select_graphic_rendition(std::string_view parameters);
  Cell& cell(int row, int column);

  int columns_, rows_;
  std::vector<Cell> cells_;
  int row_ = 1, column_ = 1;
  bool pending_wrap_ = false;
  bool cursor_visible_ = true;
  Cell pen_{U' ', -1, -1, false, false};
  std::string sequence_;
  int utf8_left_ = 0;
  char32_t utf8_value_ = 0;
};

}  // namespace bpm::test
