// The live block: a few lines drawn at the cursor, below the user's
// scrollback, and redrawn in place as they change.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "block/live_display.hpp"
#include "terminal/terminal_queries.hpp"

namespace bpm {

/// A live mode's lines on the terminal (the taps' or a followed clock's):
/// drawn at the cursor and redrawn in place, below the user's scrollback,
/// with nothing but CR, LF, erase in line and in display, cursor up and the
/// cursor's hiding and showing, which every terminal reads alike. Between updates the cursor rests,
/// hidden, at the start of the block's first line.
class LiveBlock final : public LiveDisplay {
 public:
  /// The columns a line may fill: one less than the terminal has, so that no
  /// line reaches the last column, where terminals differ on wrapping; 79
  /// when the terminal tells no width.
  static std::size_t usable_width(TerminalSize size);
  /// `text` as a line may show it: cut to `width`, and anything but
  /// printable ASCII a ?, so that no byte of it acts on the terminal.
  static void shown_line(std::string_view text, std::size_t width, std::string& line);

  /// The bytes that make the terminal show `lines`, each cut to the usable
  /// width, and no more lines than it has rows. Only lines that changed are
  /// written; empty when none did.
  std::string_view update(std::span<const std::string> lines, TerminalSize size) override;
  /// The terminal no longer shows the block as drawn (a resize, or a stop
  /// that erased it): the next update draws it whole where the cursor is.
  void forget() override { drawn_ = false; }
  /// Text stands before the cursor on its line: the first update begins
  /// a line of its own below it, so that the text stays.
  void begin_below_text() override { after_text_ = true; }
  bool needs_column() const override { return true; }
  /// The bytes that erase the block and show the cursor, which stays where
  /// the block began; empty when nothing is drawn.
  std::string_view erase() override;
  std::string_view leave() const override { return kLeave; }

  /// What a signal that ends the program or stops it writes while the block
  /// is drawn: the erase, after a CAN that ends any sequence it cut short.
  static constexpr std::string_view kLeave = "\x18\r\x1b[J\x1b[?25h";

 private:
  /// The lines as the terminal shows them, and those about to be.
  std::vector<std::string> shown_;
  std::vector<std::string> next_;
  std::string bytes_;
  bool drawn_ = false;
  bool started_ = false;
  bool after_text_ = false;
};

}  // namespace bpm
