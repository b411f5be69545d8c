#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/terminal_queries.hpp"

namespace bpm {

/// The tap mode's lines on the terminal: drawn at the cursor and redrawn in
/// place, below the user's scrollback, with nothing but CR, LF, erase in
/// line and in display, cursor up and the cursor's hiding and showing,
/// which every terminal reads alike. Between updates the cursor rests,
/// hidden, on the block's first line.
class TapBlock {
 public:
  /// The columns a line may fill: one less than the terminal has, so that no
  /// line reaches the last column, where terminals differ on wrapping; 79
  /// when the terminal tells no width.
  static std::size_t usable_width(TerminalSize size);

  /// The bytes that make the terminal show `lines`, each cut to the usable
  /// width, and no more lines than it has rows. Only lines that changed are
  /// written; empty when none did.
  std::string_view update(std::span<const std::string> lines, TerminalSize size);
  /// The terminal no longer shows the block as drawn (a resize, or a stop
  /// that erased it): the next update draws it whole where the cursor is.
  void forget() { drawn_ = false; }
  /// The bytes that erase the block and show the cursor, which stays where
  /// the block began; empty when nothing is drawn.
  std::string_view erase();

  /// What a signal that ends the program or stops it writes while the block
  /// is drawn: the erase, after a CAN that ends any sequence it cut short.
  static constexpr std::string_view kLeave = "\x18\r\x1b[J\x1b[?25h";

 private:
  /// The lines as the terminal shows them, and those about to be.
  std::vector<std::string> shown_;
  std::vector<std::string> next_;
  std::string bytes_;
  bool drawn_ = false;
};

}  // namespace bpm
