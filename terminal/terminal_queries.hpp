// What the program asks the terminal: its size, and where its cursor is.
#pragma once

#include <string_view>

namespace bpm {

/// The columns and rows of a terminal; zeros when it reports none.
struct TerminalSize {
  int columns = 0;
  int rows = 0;
};

/// The size the terminal on `fd` reports; zeros when it reports none.
TerminalSize terminal_size(int fd);

/// What asks a terminal where its cursor is. It answers in its input, as
/// ESC [ row ; column R, which the key decoder takes as the answer once told
/// to expect it.
inline constexpr std::string_view kCursorPositionQuery = "\x1b[6n";

}  // namespace bpm
