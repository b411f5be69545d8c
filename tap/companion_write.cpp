// One write loop for the terminal and the records of a mode with a
// companion: the descriptor is written without blocking, and a wait for room
// is also a wait for the companion.
#include "tap/companion_write.hpp"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <iterator>

#include "platform/break_request.hpp"
#include "platform/terminal_output.hpp"

namespace bpm {

namespace {

/// The descriptor written without blocking while it lives; its mode, which
/// it shares with whoever else uses the file, put back before anything else
/// may use it.
class NonBlocking {
 public:
  explicit NonBlocking(int fd) : fd_(fd), flags_(fcntl(fd, F_GETFL)) { set(); }
  ~NonBlocking() { put_back(); }
  NonBlocking(const NonBlocking&) = delete;
  NonBlocking& operator=(const NonBlocking&) = delete;

  void set() {
    if (flags_ >= 0 && (flags_ & O_NONBLOCK) == 0) fcntl(fd_, F_SETFL, flags_ | O_NONBLOCK);
  }
  void put_back() {
    if (flags_ >= 0 && (flags_ & O_NONBLOCK) == 0) fcntl(fd_, F_SETFL, flags_);
  }

 private:
  int fd_;
  int flags_;
};

/// What a wait for room ended with: `fd` takes output, the companion wants
/// its turn, or the wait failed.
enum class Waited : std::uint8_t { room, turn, failed };

Waited wait_for_room(int fd, const TapCompanion& companion) {
  pollfd waits[8] = {{fd, POLLOUT, 0}};
  nfds_t count = 1;
  for (const int other : companion.descriptors()) {
    if (count < std::size(waits)) waits[count++] = {other, POLLIN, 0};
  }
  int timeout_ms = -1;
  if (const std::optional<TapTime> due = companion.due()) {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(*due - now);
    timeout_ms = static_cast<int>(std::clamp<long long>(left.count(), 0, 60'000));
  }
  const int ready = poll(waits, count, timeout_ms);
  if (ready < 0) return errno == EINTR ? Waited::room : Waited::failed;
  if (ready == 0) return Waited::turn;
  for (nfds_t i = 1; i < count; ++i) {
    if (waits[i].revents != 0) return Waited::turn;
  }
  return Waited::room;
}

}  // namespace

bool write_with_turns(int fd, std::string_view bytes, TapCompanion* companion) {
  if (companion == nullptr) return write_all(fd, bytes);
  NonBlocking mode(fd);
  while (!bytes.empty()) {
    const ssize_t written = write(fd, bytes.data(), bytes.size());
    if (written > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(written));
      continue;
    }
    if (written < 0 && errno == EINTR) continue;
    if (written == 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) return false;
    const Waited waited = wait_for_room(fd, *companion);
    if (waited == Waited::failed) return false;
    if (waited == Waited::room) continue;
    // The turn may end the program, which hands the descriptor back first.
    mode.put_back();
    companion->take_turn();
    if (break_requested()) return false;
    mode.set();
  }
  return true;
}

}  // namespace bpm
