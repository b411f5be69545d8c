#include "terminal/terminal_queries.hpp"

#include <sys/ioctl.h>

#include <string>

#include "io/environment.hpp"
#include "pc/terminal_keys.hpp"
#include "io/write_all.hpp"

namespace bpm {

TerminalSize terminal_size(int fd) {
  winsize size{};
  if (ioctl(fd, TIOCGWINSZ, &size) != 0) return {};
  return {size.ws_col, size.ws_row};
}

std::optional<CursorPosition> query_cursor(int output_fd, TerminalKeys& keys,
                                           std::chrono::milliseconds patience) {
  if (!write_all(output_fd, "\x1b[6n")) return std::nullopt;
  return keys.await_cursor_report(patience);
}

InputEncoding typed_encoding(const char* lc_all, const char* lc_ctype, const char* lang) {
  const std::string locale = chosen_locale(lc_all, lc_ctype, lang);
  if (locale_is_utf8(lc_all, lc_ctype, lang) || locale == "c" || locale == "posix") {
    return InputEncoding::utf8;
  }
  return InputEncoding::latin1;
}

}  // namespace bpm
