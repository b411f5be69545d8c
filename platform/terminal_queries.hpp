#pragma once

#include <chrono>
#include <optional>

#include "platform/cursor_position.hpp"

namespace bpm {

class TerminalKeys;

struct TerminalSize {
  int columns = 0;
  int rows = 0;
};

/// The size the terminal on `fd` reports; zeros when it reports none.
TerminalSize terminal_size(int fd);

/// Asks the terminal where its cursor is and waits at most `patience` for the
/// answer; keys typed meanwhile stay in `keys`. An answer that comes later is
/// taken out of the keys when it arrives.
std::optional<CursorPosition> query_cursor(int output_fd, TerminalKeys& keys,
                                           std::chrono::milliseconds patience);

}  // namespace bpm
