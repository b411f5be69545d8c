/*
 * Loops over partial writes to a descriptor, sleeping in poll when a non-blocking one is full.
 */
#include "io/terminal_output.hpp"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace bpm {

bool write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = write(fd, bytes.data(), bytes.size());
    if (written > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(written));
    } else if (written < 0 && errno == EINTR) {
      continue;
    } else if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      pollfd output{fd, POLLOUT, 0};
      // The result of poll is ignored, as the next write reports any failure.
      poll(&output, 1, -1);
    } else {
      return false;
    }
  }
  return true;
}

}  // namespace bpm
