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

bool locale_is_utf8(const char* lc_all, const char* lc_ctype, const char* lang) {
  const char* chosen = "C";
  for (const char* candidate : {lc_all, lc_ctype, lang}) {
    if (candidate != nullptr && *candidate != '\0') {
      chosen = candidate;
      break;
    }
  }
  std::string name(chosen);
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  // The character set follows the dot and ends at a modifier: "en_GB.UTF-8@euro".
  const std::size_t dot = name.find('.');
  if (dot == std::string::npos) return false;
  const std::string_view codeset = std::string_view(name).substr(dot + 1);
  const std::string_view charset = codeset.substr(0, codeset.find('@'));
  return charset == "utf-8" || charset == "utf8";
}

}  // namespace bpm
