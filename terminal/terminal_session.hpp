// The terminal while a front end runs on it: its raw settings, its signals,
// the wait for a byte, and the settings as found again at its end.
#pragma once

#include <termios.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "terminal/terminal_signals.hpp"

namespace bpm {

/// What a wait for a byte of the terminal's input ended with. None of them
/// set: a signal handler woke it, or the deadline passed.
struct ByteWait {
  /// A byte is there to read, or the end of the input.
  bool readable = false;
  /// The input hung up or failed: nothing more will come.
  bool hung_up = false;
  /// The wait itself failed, for another reason than a signal: another wait
  /// would fail at once.
  bool failed = false;
};

/// Sleeps, using no processor, until `input_fd` has a byte, `wake_fd` is
/// woken by a signal handler, one of `also` (at most six) has input or the
/// deadline passes; then empties the wake.
ByteWait wait_for_byte(int input_fd, int wake_fd,
                       std::optional<std::chrono::steady_clock::time_point> deadline,
                       std::span<const int> also = {});

/// The bytes already waiting in the terminal's input, read without waiting;
/// at most as many as a terminal's input queue holds.
std::vector<std::uint8_t> read_queued_input(int input_fd);

/// How a front end wants the terminal while it runs.
struct TerminalUse {
  /// Ctrl+C, Ctrl+Z and Ctrl+\ stay the signals they are at a shell, rather
  /// than the bytes 3, 26 and 28.
  bool signal_keys = false;
  /// Bytes typed before the session are dropped rather than kept to read.
  bool drop_typed_ahead = false;
  /// What an ending signal, a stop or the end of the session writes while
  /// something is drawn.
  std::string_view leave = kLeaveFullScreen;
};

/// The terminal while a front end runs on it: the raw settings made from
/// those found, the signals that hand it back (every ending signal, a stop
/// and the continue after it, the resize notice), and the wait for a byte.
/// The end of the session hands the terminal back as found, writing `leave`
/// first when something is still drawn.
class TerminalSession {
 public:
  /// Takes over the terminal whose input is `input_fd` (settings `found`)
  /// and whose output is `output_fd`.
  TerminalSession(int input_fd, int output_fd, const termios& found, const TerminalUse& use);
  ~TerminalSession();
  TerminalSession(const TerminalSession&) = delete;
  TerminalSession& operator=(const TerminalSession&) = delete;

  /// Why the raw settings could not be taken; 0 when they were.
  int raw_error() const { return raw_error_; }
  /// Waits for a byte of the input, a signal, input on one of `also` or the
  /// deadline.
  ByteWait wait_for_byte(std::optional<std::chrono::steady_clock::time_point> deadline,
                         std::span<const int> also = {}) const;
  /// Tells the end and the signal handlers whether something is drawn.
  void note_drawn(bool drawn) const { note_screen_drawn(drawn); }

 private:
  int input_fd_;
  int output_fd_;
  termios found_;
  std::string leave_;
  int raw_error_ = 0;
};

}  // namespace bpm
