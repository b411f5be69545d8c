/*
 * Asks the terminal for its size and cursor position, and reads from the locale variables which
 * character encoding is in use. The cursor's answer arrives among the typed bytes, so query_cursor
 * sends the request and leaves the reading to TerminalKeys. Both locale functions share
 * chosen_locale and names_utf8, but differ on the plain C locale.
 */
#include "platform/terminal_queries.hpp"

#include <sys/ioctl.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>

#include "platform/terminal_keys.hpp"
#include "platform/terminal_output.hpp"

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

namespace {

/// The name of the locale the variables choose, in lower case; "c" when
/// none is set.
std::string chosen_locale(const char* lc_all, const char* lc_ctype, const char* lang) {
  const char* chosen = "C";
  // The first variable that is set and not empty wins; an empty LC_ALL falls through to LC_CTYPE,
  // then LANG.
  for (const char* candidate : {lc_all, lc_ctype, lang}) {
    if (candidate != nullptr && *candidate != '\0') {
      chosen = candidate;
      break;
    }
  }
  std::string name(chosen);
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return name;
}

// Expects lower case, as chosen_locale returns it.
bool names_utf8(std::string_view locale) {
  // The character set follows the dot and ends at a modifier: "en_GB.UTF-8@euro".
  const std::size_t dot = locale.find('.');
  if (dot == std::string_view::npos) return false;
  const std::string_view codeset = locale.substr(dot + 1);
  const std::string_view charset = codeset.substr(0, codeset.find('@'));
  return charset == "utf-8" || charset == "utf8";
}

}  // namespace

bool locale_is_utf8(const char* lc_all, const char* lc_ctype, const char* lang) {
  return names_utf8(chosen_locale(lc_all, lc_ctype, lang));
}

InputEncoding typed_encoding(const char* lc_all, const char* lc_ctype, const char* lang) {
  const std::string locale = chosen_locale(lc_all, lc_ctype, lang);
  // "C" or "POSIX" names no character set, so typed bytes are read as UTF-8 although
  // locale_is_utf8 says false; "de_DE" without a codeset gives latin1.
  if (names_utf8(locale) || locale == "c" || locale == "posix") return InputEncoding::utf8;
  return InputEncoding::latin1;
}

}  // namespace bpm
