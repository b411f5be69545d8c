// The terminal as the PC's text display.
#pragma once

#include <string_view>
#include <vector>

#include "pc/cell_display.hpp"
#include "pc/prompt_line_below.hpp"
#include "pc/renderer.hpp"
#include "terminal/terminal_queries.hpp"

namespace bpm {

/// The terminal as the program's text display. The cells are the display
/// memory; present() sends the terminal what changed.
///
/// Nothing is drawn until the program has written the display memory: it
/// starts filled with a marker (NUL in black on black) that stands for the
/// terminal's unknown content, and the first present() that finds any cell
/// changed draws the whole screen. A program that ends before that leaves the
/// terminal as it found it.
class TerminalDisplay final : public CellDisplay {
 public:
  TerminalDisplay(int output_fd, GlyphForm form, TerminalSize size, VideoState startup);

  VideoState startup_state() const override { return startup_; }
  std::span<Cell> cells() override { return cells_; }
  void set_hardware_cursor(std::uint8_t row, std::uint8_t column, bool visible) override;
  /// A terminal has no border to colour.
  void set_border(std::uint8_t) override {}
  void present() override;

  /// Writes text as it is, at the terminal's cursor.
  void write_message(std::string_view text);
  /// Hands the terminal back after the last present(): default colours and
  /// the cursor shown. Nothing when nothing was drawn.
  void finish();
  /// Before the first drawing clears it, scrolls the top `rows` rows of what
  /// the terminal shows into its history, so that the shell's work before
  /// the program stays there to scroll back to.
  void keep_in_history(int rows) { rows_to_keep_ = rows; }
  /// After the last present(): the cursor to the first column of a blank
  /// row below everything the screen shows, for the shell's prompt. Nothing
  /// when nothing was drawn.
  void leave_cursor_below();

 private:
  bool drawing_started();
  PromptLine prompt_line() const;

  int output_fd_;
  TerminalSize size_;
  int rows_to_keep_ = 0;
  VideoState startup_;
  std::vector<Cell> cells_;
  int cursor_row_, cursor_column_;
  bool cursor_visible_;
  bool drawing_started_ = false;
  Renderer renderer_;
};

}  // namespace bpm
