// The terminal session: the raw settings taken and put back, and the wait
// for a byte, a signal or a deadline.
#include "terminal/terminal_session.hpp"

#include <poll.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>

#include "io/write_all.hpp"
#include "terminal/raw_mode.hpp"

namespace bpm {

namespace {

/// What a terminal's input queue holds at most.
constexpr std::size_t kMostQueued = 4096;

}  // namespace

std::vector<std::uint8_t> read_queued_input(int input_fd) {
  std::vector<std::uint8_t> queued;
  std::uint8_t buffer[256];
  while (queued.size() < kMostQueued) {
    pollfd input{input_fd, POLLIN, 0};
    if (poll(&input, 1, 0) <= 0 || (input.revents & POLLIN) == 0) break;
    const ssize_t count =
        read(input_fd, buffer, std::min(sizeof buffer, kMostQueued - queued.size()));
    if (count <= 0) break;
    queued.insert(queued.end(), buffer, buffer + count);
  }
  return queued;
}

ByteWait wait_for_byte(int input_fd, int wake_fd,
                       std::optional<std::chrono::steady_clock::time_point> deadline,
                       std::span<const int> also) {
  // To the nanosecond, so that a beat light drawn at its deadline is not a
  // millisecond late; a wait past a minute is cut there, and its caller waits
  // again.
  timespec timeout{};
  if (deadline) {
    const auto left = std::clamp<std::chrono::nanoseconds>(
        *deadline - std::chrono::steady_clock::now(), std::chrono::nanoseconds::zero(),
        std::chrono::minutes(1));
    timeout.tv_sec = static_cast<time_t>(left.count() / 1'000'000'000);
    timeout.tv_nsec = static_cast<long>(left.count() % 1'000'000'000);
  }
  pollfd waits[8] = {{input_fd, POLLIN, 0}, {wake_fd, POLLIN, 0}};
  nfds_t count = 2;
  for (const int fd : also) {
    if (count < std::size(waits)) waits[count++] = {fd, POLLIN, 0};
  }
  // A descriptor of -1 is left out of the wait.
  const int ready = ppoll(waits, count, deadline ? &timeout : nullptr, nullptr);
  const int poll_error = ready < 0 ? errno : 0;
  drain_signal_wake();
  ByteWait wait;
  wait.failed = poll_error != 0 && poll_error != EINTR && poll_error != EAGAIN;
  if (ready <= 0) return wait;
  wait.readable = (waits[0].revents & POLLIN) != 0;
  wait.hung_up = !wait.readable && (waits[0].revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
  return wait;
}

TerminalSession::TerminalSession(int input_fd, int output_fd, const termios& found,
                                 const TerminalUse& use)
    : input_fd_(input_fd), output_fd_(output_fd), found_(found), leave_(use.leave) {
  termios raw = raw_settings(found_);
  if (use.signal_keys) raw.c_lflag |= ISIG;
  install_terminal_signals(input_fd_, output_fd_, found_, raw, leave_);
  if (tcsetattr(input_fd_, use.drop_typed_ahead ? TCSAFLUSH : TCSANOW, &raw) != 0) {
    raw_error_ = errno;
  }
  note_raw_settings(true);
}

TerminalSession::~TerminalSession() {
  // A terminal that stopped reading must not hold the program at its end.
  if (screen_drawn()) write_all(output_fd_, leave_, kHandBackPatience);
  tcsetattr(input_fd_, TCSANOW, &found_);
  note_raw_settings(false);
  note_screen_drawn(false);
  remove_terminal_signals();
}

ByteWait TerminalSession::wait_for_byte(
    std::optional<std::chrono::steady_clock::time_point> deadline,
    std::span<const int> also) const {
  return bpm::wait_for_byte(input_fd_, signal_wake_fd(), deadline, also);
}

}  // namespace bpm
