// A cursor position on the terminal, counted from 1.
#pragma once

namespace bpm {

/// A cursor position, counted from 1.
struct CursorPosition {
  int row = 1;
  int column = 1;

  friend bool operator==(const CursorPosition&, const CursorPosition&) = default;
};

}  // namespace bpm
