// The terminal's keys as the PC's key words: read when none waits, decoded,
// mapped, and the cursor report taken out.
#include "pc/terminal_keys.hpp"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "io/write_all.hpp"
#include "pc/break_request.hpp"
#include "pc/pc_keyboard.hpp"
#include "terminal/terminal_queries.hpp"
#include "terminal/terminal_session.hpp"

namespace bpm {

namespace {

/// The keyboard buffer's capacity for stored keystrokes.
constexpr std::size_t kBufferCapacity = 256;

}  // namespace

TerminalKeys::TerminalKeys(int input_fd, int wake_fd, InputEncoding encoding,
                           const std::vector<std::uint8_t>& typed_ahead,
                           std::optional<std::uint8_t> break_character)
    : input_fd_(input_fd),
      wake_fd_(wake_fd),
      break_character_(break_character),
      decoder_(encoding),
      last_byte_(std::chrono::steady_clock::now()) {
  take_bytes(typed_ahead);
}

bool TerminalKeys::key_waiting() {
  if (keys_.empty()) read_available();
  if (keys_.empty() && decoder_.waiting_for_more() &&
      std::chrono::steady_clock::now() - last_byte_ >= kEscapeWait) {
    add(decoder_.stop_waiting());
  }
  return !keys_.empty();
}

std::uint16_t TerminalKeys::take_key() {
  const std::uint16_t key = keys_.front();
  keys_.pop_front();
  return key;
}

void TerminalKeys::wait_for_key() {
  if (!keys_.empty() || input_closed_ || break_requested()) return;
  std::optional<std::chrono::steady_clock::time_point> deadline;
  if (decoder_.waiting_for_more()) deadline = last_byte_ + kEscapeWait;
  // What the wait ended with is seen by the next look for a key.
  wait_for_byte(input_fd_, wake_fd_, deadline);
}

bool TerminalKeys::keys_ended() {
  return input_closed_ && !key_waiting();
}

bool TerminalKeys::store_key(std::uint16_t key) {
  if (keys_.size() >= kBufferCapacity) return false;
  keys_.push_back(key);
  return true;
}

std::optional<CursorPosition> TerminalKeys::await_cursor_report(
    std::chrono::milliseconds patience) {
  decoder_.expect_cursor_report();
  const auto deadline = std::chrono::steady_clock::now() + patience;
  // Keys typed meanwhile are kept, but no more than the buffer holds.
  while (!decoder_.cursor_report() && !input_closed_ && keys_.size() < kBufferCapacity) {
    const auto left =
        std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) break;
    pollfd input{input_fd_, POLLIN, 0};
    const int ready = poll(&input, 1, static_cast<int>(left.count()));
    if (ready < 0) continue;  // a signal; the deadline still holds
    if (ready == 0) break;
    read_input(input.revents);
  }
  return decoder_.cursor_report();
}

void TerminalKeys::read_available() {
  if (input_closed_) return;
  pollfd input{input_fd_, POLLIN, 0};
  if (poll(&input, 1, 0) > 0) read_input(input.revents);
}

void TerminalKeys::read_input(short events) {
  if ((events & POLLIN) != 0) {
    std::uint8_t buffer[256];
    const ssize_t count = read(input_fd_, buffer, sizeof buffer);
    if (count > 0) {
      last_byte_ = std::chrono::steady_clock::now();
      take_bytes(std::span(buffer, static_cast<std::size_t>(count)));
      return;
    }
    if (count < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)) return;
  } else if ((events & (POLLHUP | POLLERR | POLLNVAL)) == 0) {
    return;
  }
  // The terminal is gone: nothing more can be typed.
  input_closed_ = true;
}

void TerminalKeys::take_bytes(std::span<const std::uint8_t> bytes) {
  while (!bytes.empty()) {
    const auto end =
        break_character_ ? std::find(bytes.begin(), bytes.end(), *break_character_) : bytes.end();
    if (end != bytes.begin()) {
      add(decoder_.feed(bytes.first(static_cast<std::size_t>(end - bytes.begin()))));
    }
    if (end == bytes.end()) return;
    // The keys around it are discarded as the break ends the program.
    request_break();
    bytes = bytes.subspan(static_cast<std::size_t>(end - bytes.begin()) + 1);
  }
}

void TerminalKeys::add(const std::vector<Key>& keys) {
  for (const Key& key : keys) {
    if (const std::optional<std::uint16_t> word = key_word(key)) keys_.push_back(*word);
  }
}

std::optional<CursorPosition> query_cursor(int output_fd, TerminalKeys& keys,
                                           std::chrono::milliseconds patience) {
  if (!write_all(output_fd, kCursorPositionQuery)) return std::nullopt;
  return keys.await_cursor_report(patience);
}

}  // namespace bpm
