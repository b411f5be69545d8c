#include "platform/terminal_queries.hpp"

#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>

#include "platform/terminal_output.hpp"

namespace bpm {

TerminalSize terminal_size(int fd) {
  winsize size{};
  if (ioctl(fd, TIOCGWINSZ, &size) != 0) return {};
  return {size.ws_col, size.ws_row};
}

std::optional<CursorPosition> take_cursor_report(std::vector<std::uint8_t>& bytes) {
  for (std::size_t start = 0; start + 1 < bytes.size(); ++start) {
    if (bytes[start] != 0x1B || bytes[start + 1] != '[') continue;
    int numbers[2] = {0, 0};
    int which = 0;
    bool digits = false;
    for (std::size_t i = start + 2; i < bytes.size(); ++i) {
      const std::uint8_t b = bytes[i];
      if (b >= '0' && b <= '9') {
        numbers[which] = std::min(numbers[which] * 10 + (b - '0'), 9999);
        digits = true;
      } else if (b == ';' && which == 0 && digits) {
        which = 1;
        digits = false;
      } else if (b == 'R' && which == 1 && digits) {
        bytes.erase(bytes.begin() + static_cast<std::ptrdiff_t>(start),
                    bytes.begin() + static_cast<std::ptrdiff_t>(i + 1));
        return CursorPosition{std::max(numbers[0], 1), std::max(numbers[1], 1)};
      } else {
        break;
      }
    }
  }
  return std::nullopt;
}

std::optional<CursorPosition> query_cursor(int input_fd, int output_fd,
                                           std::chrono::milliseconds patience,
                                           std::vector<std::uint8_t>& typed_ahead) {
  if (!write_all(output_fd, "\x1b[6n")) return std::nullopt;
  const auto deadline = std::chrono::steady_clock::now() + patience;
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return std::nullopt;
    pollfd input{input_fd, POLLIN, 0};
    const int ready = poll(&input, 1, static_cast<int>(left.count()));
    if (ready < 0) continue;  // a signal; the deadline still holds
    if (ready == 0 || (input.revents & POLLIN) == 0) return std::nullopt;
    std::uint8_t buffer[256];
    const ssize_t count = read(input_fd, buffer, sizeof buffer);
    if (count <= 0) return std::nullopt;
    typed_ahead.insert(typed_ahead.end(), buffer, buffer + count);
    if (const std::optional<CursorPosition> position = take_cursor_report(typed_ahead)) {
      return position;
    }
  }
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
