// How the live block's lines reach the terminal: the interface of a
// block redrawn in place and of a log of lines.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "terminal/terminal_queries.hpp"

namespace bpm {

/// How a live mode's lines reach the terminal: the bytes for each state of
/// them, as a block redrawn in place or as a log of lines.
class LiveDisplay {
 public:
  virtual ~LiveDisplay() = default;
  /// The bytes that make the terminal show `lines` as far as this display
  /// shows them; empty when nothing changed.
  virtual std::string_view update(std::span<const std::string> lines, TerminalSize size) = 0;
  /// The terminal no longer shows what was drawn (a resize, or a stop that
  /// erased it): the next update shows it whole again.
  virtual void forget() = 0;
  /// The bytes that take away what is drawn, the cursor left where it began.
  virtual std::string_view erase() = 0;
  /// What a signal that ends or stops the program writes while something is
  /// drawn.
  virtual std::string_view leave() const = 0;
  /// Whether the first update needs to know the cursor's column.
  virtual bool needs_column() const { return false; }
  /// The cursor stands after text on its line.
  virtual void begin_below_text() {}
};

}  // namespace bpm
