#include "command_line/tap_terminal.hpp"

#include <fcntl.h>
#include <poll.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "command_line/shown_text.hpp"
#include "platform/bounded_write.hpp"
#include "platform/raw_mode.hpp"
#include "platform/terminal_output.hpp"
#include "platform/terminal_signals.hpp"

namespace bpm {

namespace {

/// What the system says of an error, as a message may show it.
std::string system_error(int number) {
  return std::string(ShownText(std::strerror(number), false).view());
}

}  // namespace

std::unique_ptr<TapTerminal> TapTerminal::open(std::string_view leave, std::string& failure) {
  const int fd = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    failure = "cannot open /dev/tty: " + system_error(errno);
    return nullptr;
  }
  termios found{};
  if (tcgetattr(fd, &found) != 0) {
    failure = "cannot read the settings of /dev/tty: " + system_error(errno);
    close(fd);
    return nullptr;
  }
  std::unique_ptr<TapTerminal> terminal(new TapTerminal(fd, found, leave));
  if (terminal->raw_error_ != 0) {
    failure = "cannot change the settings of /dev/tty: " + system_error(terminal->raw_error_);
    return nullptr;
  }
  return terminal;
}

TapTerminal::TapTerminal(int fd, const termios& found, std::string_view leave)
    : fd_(fd), found_(found), leave_(leave) {
  termios raw = raw_settings(found);
  // Unlike the form, which types them as characters, the tap mode leaves
  // Ctrl+C, Ctrl+Z and Ctrl+\ the signals they are at a shell.
  raw.c_lflag |= ISIG;
  install_terminal_signals(fd_, fd_, found_, raw, leave_);
  // Bytes typed before now came at no moment the program saw: they are
  // dropped rather than counted as taps.
  if (tcsetattr(fd_, TCSAFLUSH, &raw) != 0) raw_error_ = errno;
  note_raw_settings(true);
}

TapTerminal::~TapTerminal() {
  if (drawn_) write_within(fd_, leave_, kHandBackPatience);
  tcsetattr(fd_, TCSANOW, &found_);
  note_raw_settings(false);
  note_screen_drawn(false);
  remove_terminal_signals();
  close(fd_);
}

TapInput TapTerminal::await_input(std::optional<TapTime> deadline) {
  int timeout_ms = -1;
  if (deadline) {
    // Rounded up, so that the wait never ends just short of the deadline.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(*deadline - now());
    timeout_ms = static_cast<int>(std::clamp<long long>(left.count(), 0, 60'000));
  }
  pollfd waits[2] = {{fd_, POLLIN, 0}, {signal_wake_fd(), POLLIN, 0}};
  const int ready = poll(waits, waits[1].fd >= 0 ? 2 : 1, timeout_ms);
  const int poll_error = ready < 0 ? errno : 0;
  drain_signal_wake();
  TapInput input;
  // A wait that fails but for a signal would fail again at once.
  if (poll_error != 0 && poll_error != EINTR && poll_error != EAGAIN) input.ended = true;
  if (ready <= 0) return input;
  if ((waits[0].revents & POLLIN) != 0) {
    const ssize_t count = read(fd_, buffer_.data(), buffer_.size());
    const int read_error = count < 0 ? errno : 0;
    input.time = now();
    if (count > 0) {
      input.bytes = std::span(buffer_.data(), static_cast<std::size_t>(count));
    } else if (count == 0 ||
               (read_error != EINTR && read_error != EAGAIN && read_error != EWOULDBLOCK)) {
      input.ended = true;
    }
  } else if ((waits[0].revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) {
    input.ended = true;
  }
  return input;
}

bool TapTerminal::write(std::string_view bytes) {
  return write_all(fd_, bytes);
}

void TapTerminal::note_drawn(bool drawn) {
  drawn_ = drawn;
  note_screen_drawn(drawn);
}

TerminalSize TapTerminal::size() const {
  return terminal_size(fd_);
}

TapTime TapTerminal::now() {
  timespec clock{};
  clock_gettime(CLOCK_MONOTONIC, &clock);
  return std::chrono::seconds(clock.tv_sec) + std::chrono::nanoseconds(clock.tv_nsec);
}

}  // namespace bpm
