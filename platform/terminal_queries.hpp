#pragma once

#include <chrono>
#include <optional>

#include "platform/cursor_position.hpp"
#include "platform/key_decoder.hpp"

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

/// Whether the locale's character set is UTF-8, from the variables that
/// choose it (LC_ALL, then LC_CTYPE, then LANG; the first that is set and
/// not empty decides). Each may be null.
bool locale_is_utf8(const char* lc_all, const char* lc_ctype, const char* lang);

/// How a terminal encodes the keys it sends beyond ASCII under the locale
/// those variables choose: UTF-8 in a UTF-8 locale, and in the C or POSIX
/// locale too, whose character set is ASCII alone and gives no other
/// meaning to those bytes; one byte a character in any other locale.
InputEncoding typed_encoding(const char* lc_all, const char* lc_ctype, const char* lang);

}  // namespace bpm
