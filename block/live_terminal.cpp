// The live terminal: /dev/tty opened and taken over, its bytes read after
// each wait.
#include "block/live_terminal.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "io/shown_text.hpp"
#include "io/write_all.hpp"
#include "terminal/terminal_signals.hpp"

namespace bpm {

namespace {

/// What the system says of an error, as a message may show it.
std::string system_error(int number) {
  return std::string(ShownText(std::strerror(number), false).view());
}

}  // namespace

std::unique_ptr<LiveTerminal> LiveTerminal::open(std::string_view leave, std::string& failure) {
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
  std::unique_ptr<LiveTerminal> terminal(new LiveTerminal(fd, found, leave));
  if (const int error = terminal->session_->raw_error(); error != 0) {
    failure = "cannot change the settings of /dev/tty: " + system_error(error);
    return nullptr;
  }
  return terminal;
}

LiveTerminal::LiveTerminal(int fd, const termios& found, std::string_view leave) : fd_(fd) {
  // The signal keys the user set with stty, read as keys like those.
  if ((found.c_lflag & ISIG) != 0) {
    signals_ = {found.c_cc[VINTR], found.c_cc[VQUIT], found.c_cc[VSUSP]};
  }
  TerminalUse use;
  // Ctrl+C, Ctrl+Z and Ctrl+\ come as keys, which do what their signals
  // would: a signal ignored by whoever started the program would do
  // nothing, and Ctrl+C must still interrupt.
  use.signal_keys = false;
  // Bytes typed before now came at no moment the program saw: they are
  // dropped rather than counted as taps.
  use.drop_typed_ahead = true;
  use.leave = leave;
  session_.emplace(fd_, fd_, found, use);
}

LiveTerminal::~LiveTerminal() {
  session_.reset();
  close(fd_);
}

LiveInput LiveTerminal::await_input(std::optional<TapTime> deadline, std::span<const int> also) {
  std::optional<std::chrono::steady_clock::time_point> until;
  if (deadline) {
    until = std::chrono::steady_clock::time_point(
        std::chrono::duration_cast<std::chrono::steady_clock::duration>(*deadline));
  }
  const ByteWait wait = session_->wait_for_byte(until, also);
  LiveInput input;
  // A wait that fails but for a signal would fail again at once.
  if (wait.failed) input.ended = true;
  if (wait.readable) {
    const ssize_t count = read(fd_, buffer_.data(), buffer_.size());
    const int read_error = count < 0 ? errno : 0;
    input.time = now();
    if (count > 0) {
      input.bytes = std::span(buffer_.data(), static_cast<std::size_t>(count));
    } else if (count == 0 ||
               (read_error != EINTR && read_error != EAGAIN && read_error != EWOULDBLOCK)) {
      input.ended = true;
    }
  } else if (wait.hung_up) {
    input.ended = true;
  }
  return input;
}

bool LiveTerminal::write(std::string_view bytes) {
  return room_wait_ != nullptr ? write_all(fd_, bytes, *room_wait_) : write_all(fd_, bytes);
}

void LiveTerminal::write_last(std::string_view bytes) {
  write_all(fd_, bytes, kHandBackPatience);
}

void LiveTerminal::note_drawn(bool drawn) {
  session_->note_drawn(drawn);
}

TerminalSize LiveTerminal::size() const {
  return terminal_size(fd_);
}

TapTime LiveTerminal::now() {
  // The clock of the session's waits.
  return std::chrono::steady_clock::now().time_since_epoch();
}

}  // namespace bpm
