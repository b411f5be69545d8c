// File descriptors as byte sources and sinks.
#include "io/byte_streams.hpp"

#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "io/write_all.hpp"

namespace bpm {

ReadResult DescriptorSource::read(std::span<std::uint8_t> bytes) {
  for (;;) {
    const ssize_t count = ::read(fd_, bytes.data(), bytes.size());
    if (count >= 0) return {static_cast<std::size_t>(count), 0};
    if (errno == EINTR) continue;
    if (errno == EAGAIN || errno == EWOULDBLOCK) {
      // Someone else made the input non-blocking: wait as a blocking read would.
      pollfd input{fd_, POLLIN, 0};
      poll(&input, 1, -1);
      continue;
    }
    return {0, errno};
  }
}

bool DescriptorSource::ready() {
  pollfd input{fd_, POLLIN, 0};
  return poll(&input, 1, 0) > 0;
}

bool DescriptorSink::write(std::string_view bytes) {
  return wait_ != nullptr ? write_all(fd_, bytes, *wait_) : write_all(fd_, bytes);
}

bool same_file(int fd, int other_fd) {
  struct stat a {
  }, b{};
  if (fstat(fd, &a) != 0 || fstat(other_fd, &b) != 0) return false;
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

}  // namespace bpm
