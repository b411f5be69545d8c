// The terminal's size, as the system reports it.
#include "terminal/terminal_queries.hpp"

#include <sys/ioctl.h>

namespace bpm {

TerminalSize terminal_size(int fd) {
  winsize size{};
  if (ioctl(fd, TIOCGWINSZ, &size) != 0) return {};
  return {size.ws_col, size.ws_row};
}

}  // namespace bpm
