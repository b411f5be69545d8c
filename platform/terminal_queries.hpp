#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <vector>

namespace bpm {

struct TerminalSize {
  int columns = 0;
  int rows = 0;
};

/// The size the terminal on `fd` reports; zeros when it reports none.
TerminalSize terminal_size(int fd);

/// A cursor position, counted from 1.
struct CursorPosition {
  int row = 1;
  int column = 1;
};

/// Takes the first cursor position report (ESC [ row ; column R) out of
/// bytes read from the terminal, leaving whatever was typed around it.
std::optional<CursorPosition> take_cursor_report(std::vector<std::uint8_t>& bytes);

/// Asks the terminal where its cursor is and waits at most `patience` for the
/// answer. Keys typed meanwhile are appended to `typed_ahead`.
std::optional<CursorPosition> query_cursor(int input_fd, int output_fd,
                                           std::chrono::milliseconds patience,
                                           std::vector<std::uint8_t>& typed_ahead);

/// Whether the locale's character set is UTF-8, from the variables that
/// choose it (LC_ALL, then LC_CTYPE, then LANG; the first that is set and
/// not empty decides). Each may be null.
bool locale_is_utf8(const char* lc_all, const char* lc_ctype, const char* lang);

}  // namespace bpm
