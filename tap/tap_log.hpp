// The tap mode on a terminal that moves no cursor: plain lines, as in a log.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "block/live_display.hpp"
#include "io/environment.hpp"

namespace bpm {

/// Whether the terminal moves no cursor, as TERM says: unset, empty or
/// dumb. The tap mode writes a log of lines there, and no block shows a
/// beat light, which would write a line at every beat.
bool terminal_moves_no_cursor(const Environment& environment);

/// The tap mode on a terminal that moves no cursor (TERM unset, empty or
/// dumb: an editor's shell buffer, a log): the instruction once, then a
/// plain line each time the count's line changes, which every tap does;
/// the result's lines are left to Enter. Nothing but printable ASCII and
/// LF is written.
class TapLog final : public LiveDisplay {
 public:
  std::string_view update(std::span<const std::string> lines, TerminalSize size) override;
  void forget() override { written_ = false; }
  /// Nothing: what was written stays, as in any log.
  std::string_view erase() override { return {}; }
  std::string_view leave() const override { return {}; }

 private:
  std::string instruction_;
  std::string count_;
  std::string bytes_;
  bool written_ = false;
};

}  // namespace bpm
