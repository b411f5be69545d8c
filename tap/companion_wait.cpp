// A wait for room that is also a wait for the companion: one poll over the
// descriptor written and the companion's, until its next turn is due.
#include "tap/companion_wait.hpp"

#include <poll.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <iterator>

#include "terminal/interrupt_request.hpp"

namespace bpm {

namespace {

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

bool CompanionWait::await_room(int fd) {
  const Waited waited = wait_for_room(fd, companion_);
  if (waited == Waited::failed) return false;
  if (waited == Waited::room) return true;
  companion_.take_turn();
  return !interrupt_requested();
}

}  // namespace bpm
