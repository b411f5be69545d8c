#pragma once

#include <chrono>
#include <optional>

#include "terminal/cursor_position.hpp"
#include "terminal/key_decoder.hpp"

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

/// How a terminal encodes the keys it sends beyond ASCII under the locale
/// the variables LC_ALL, LC_CTYPE and LANG choose: UTF-8 in a UTF-8 locale,
/// and in the C or POSIX locale too, whose character set is ASCII alone and
/// gives no other meaning to those bytes; one byte a character in any other
/// locale. Each may be null.
InputEncoding typed_encoding(const char* lc_all, const char* lc_ctype, const char* lang);

}  // namespace bpm
