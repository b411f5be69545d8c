// The write loop: a write, then a wait for room while the descriptor takes
// no more, until every byte is out, the descriptor fails or the wait gives
// up.
#include "io/write_all.hpp"

#include <fcntl.h>
#include <poll.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>

namespace bpm {

namespace {

long long monotonic_ms() noexcept {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1'000'000;
}

/// Waits until `fd` can take output or the deadline passes; without a
/// deadline, until poll returns, and the next write tells what it found.
bool await_room(int fd, std::optional<long long> deadline_ms) noexcept {
  pollfd output{fd, POLLOUT, 0};
  if (!deadline_ms) {
    poll(&output, 1, -1);
    return true;
  }
  for (;;) {
    const long long left = *deadline_ms - monotonic_ms();
    output.revents = 0;
    const int ready = poll(&output, 1, static_cast<int>(left > 0 ? left : 0));
    if (ready > 0) return (output.revents & POLLOUT) != 0;
    if (ready == 0 || errno != EINTR || left <= 0) return false;
  }
}

/// Writes until the bytes are out or a write fails for another reason than
/// an interruption or a full descriptor whose room `room` waits for, which
/// says whether to write again.
template <class AwaitRoom>
bool write_loop(int fd, std::string_view bytes, AwaitRoom&& room) {
  while (!bytes.empty()) {
    const ssize_t written = write(fd, bytes.data(), bytes.size());
    if (written > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(written));
    } else if (written < 0 && errno == EINTR) {
      continue;
    } else if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && room()) {
      continue;
    } else {
      return false;
    }
  }
  return true;
}

/// The descriptor written without blocking while it lives, as a wait of
/// the writer's own or a deadline needs: a blocking write would wait for the
/// room itself. Its mode, which it shares with whoever else uses the file,
/// is put back when it ends, and whenever `put_back` says.
class NonBlocking {
 public:
  explicit NonBlocking(int fd) noexcept
      : fd_(fd), flags_(fcntl(fd, F_GETFL)), blocking_(flags_ >= 0 && (flags_ & O_NONBLOCK) == 0) {
    set();
  }
  ~NonBlocking() { put_back(); }
  NonBlocking(const NonBlocking&) = delete;
  NonBlocking& operator=(const NonBlocking&) = delete;

  void set() noexcept {
    if (blocking_) fcntl(fd_, F_SETFL, flags_ | O_NONBLOCK);
  }
  void put_back() noexcept {
    if (blocking_) fcntl(fd_, F_SETFL, flags_);
  }

 private:
  int fd_;
  int flags_;
  bool blocking_;
};

}  // namespace

bool write_all(int fd, std::string_view bytes,
               std::optional<std::chrono::milliseconds> patience) noexcept {
  if (!patience) return write_loop(fd, bytes, [fd] { return await_room(fd, std::nullopt); });
  const int saved_errno = errno;
  const long long deadline_ms = monotonic_ms() + patience->count();
  bool written = false;
  {
    const NonBlocking mode(fd);
    written = write_loop(fd, bytes, [fd, deadline_ms] { return await_room(fd, deadline_ms); });
  }
  errno = saved_errno;
  return written;
}

bool write_all(int fd, std::string_view bytes, RoomWait& wait) {
  NonBlocking mode(fd);
  return write_loop(fd, bytes, [fd, &wait, &mode] {
    // The wait may end the program, which hands the descriptor back first.
    mode.put_back();
    if (!wait.await_room(fd)) return false;
    mode.set();
    return true;
  });
}

bool takes_output_within(int fd, std::chrono::milliseconds patience) noexcept {
  const int saved_errno = errno;
  const bool room = await_room(fd, monotonic_ms() + patience.count());
  errno = saved_errno;
  return room;
}

}  // namespace bpm
