// Where the terminal's cursor is, and the shortest move to another place.
#pragma once

#include <string>

namespace bpm {

/// Where the terminal's cursor is, as far as the program knows.
struct TerminalCursor {
  /// False after anything that leaves the position in doubt.
  bool known = false;
  /// Counted from 1.
  int row = 1;
  int column = 1;
  /// The last column was just written: the next character wraps first, and
  /// only a carriage return or an absolute move is sure to land where meant.
  bool pending_wrap = false;
};

/// Appends the shortest bytes that take the cursor from `from` to `row`,
/// `column` (from 1, inside the terminal). Appends nothing when it is there.
void append_cursor_move(std::string& out, const TerminalCursor& from, int row, int column);

}  // namespace bpm
