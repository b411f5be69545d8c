// The terminal display: the cells presented through the renderer, the
// terminal handed back at the end.
#include "pc/terminal_display.hpp"

#include <algorithm>
#include <string>

#include "io/write_all.hpp"
#include "terminal/terminal_signals.hpp"

namespace bpm {

namespace {

/// What the display memory holds before the program writes it.
constexpr Cell kUnwritten{0x00, 0x00};

}  // namespace

// The grid's row count comes from the startup state and stays fixed; a later resize changes only
// size_ and the renderer, which is why prompt_line() passes both row counts.
TerminalDisplay::TerminalDisplay(int output_fd, GlyphForm form, TerminalSize size,
                                 VideoState startup)
    : output_fd_(output_fd),
      size_(size),
      startup_(startup),
      cells_(static_cast<std::size_t>(startup.rows) * kScreenColumns, kUnwritten),
      cursor_row_(startup.cursor_row),
      cursor_column_(startup.cursor_column),
      cursor_visible_(startup.cursor_visible),
      renderer_(form, size.columns, size.rows) {}

void TerminalDisplay::set_hardware_cursor(std::uint8_t row, std::uint8_t column, bool visible) {
  cursor_row_ = row;
  cursor_column_ = column;
  cursor_visible_ = visible;
}

// Latches: once a cell differs from the marker the scan is not repeated, so a program that later
// fills the memory with marker cells is still drawn.
bool TerminalDisplay::drawing_started() {
  if (drawing_started_) return true;
  drawing_started_ = std::any_of(cells_.begin(), cells_.end(),
                                 [](const Cell& cell) { return cell != kUnwritten; });
  if (drawing_started_) note_screen_drawn(true);
  return drawing_started_;
}

void TerminalDisplay::present() {
  if (!drawing_started()) return;
  if (take_redraw_request()) {
    const TerminalSize size = terminal_size(output_fd_);
    // Without a usable size the previous one stays in force, for the renderer and the prompt line
    // alike.
    if (size.columns > 0 && size.rows > 0) {
      size_ = size;
      renderer_.resize(size.columns, size.rows);
    }
  }
  std::string out;
  if (rows_to_keep_ > 0) {
    // Line feeds on the bottom row scroll the top rows into the history.
    out += "\x1b[" + std::to_string(size_.rows) + ";1H";
    // Capped at the screen height: with 40 rows to keep on a 25-row terminal, 25 line feeds
    // already scroll everything out, and more would only add blank rows.
    out.append(static_cast<std::size_t>(std::min(rows_to_keep_, size_.rows)), '\n');
    rows_to_keep_ = 0;
  }
  renderer_.update({cells_, startup_.rows, cursor_row_, cursor_column_, cursor_visible_}, out);
  note_prompt_line(prompt_line());
  write_all(output_fd_, out);
}

PromptLine TerminalDisplay::prompt_line() const {
  return prompt_line_below(cells_, startup_.rows, kScreenColumns, size_.rows, size_.columns);
}

void TerminalDisplay::write_message(std::string_view text) {
  write_all(output_fd_, text);
  // The text moved the cursor without the renderer's knowledge; a later relative move from the old
  // position would land wrong.
  renderer_.forget_cursor();
}

void TerminalDisplay::leave_cursor_below() {
  // Tests the flag, not drawing_started(), so cells written but never presented do not count as a
  // drawn screen.
  if (!drawing_started_) return;
  const PromptLine line = prompt_line();
  std::string out;
  renderer_.move_cursor(line.row, 1, out);
  if (line.line_feed) out += "\r\n";
  write_all(output_fd_, out);
  renderer_.forget_cursor();
}

void TerminalDisplay::finish() {
  if (!drawing_started_) return;
  std::string out;
  renderer_.finish(out);
  write_all(output_fd_, out);
  note_screen_drawn(false);
}

}  // namespace bpm
