// The controlling terminal while a live mode runs on it: read in raw
// settings with the signal keys among the bytes, and handed back as found
// however the mode ends.
#pragma once

#include <termios.h>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "delays/tap_tempo.hpp"
#include "io/write_all.hpp"
#include "terminal/raw_mode.hpp"
#include "terminal/terminal_queries.hpp"
#include "terminal/terminal_session.hpp"

namespace bpm {

/// What the terminal gave after a wait.
struct LiveInput {
  /// The bytes read; none when a signal or the deadline ended the wait.
  std::span<const std::uint8_t> bytes;
  /// The moment the read returned.
  TapTime time{};
  /// The terminal is gone: nothing more can be typed.
  bool ended = false;
};

/// The controlling terminal while a live mode (the taps, a clock sent or
/// followed) runs, whatever standard input and output are: read in raw
/// settings, the signal keys (Ctrl+C, Ctrl+Z, Ctrl+\) among the bytes, its
/// signals taken over, and its settings as found again when it ends,
/// however it ends.
class LiveTerminal {
 public:
  /// Opens /dev/tty and takes it over; `leave` is what a signal that ends
  /// or stops the program writes while something is drawn. Null, with
  /// `failure` saying why, when there is no terminal to use.
  static std::unique_ptr<LiveTerminal> open(std::string_view leave, std::string& failure);
  ~LiveTerminal();
  LiveTerminal(const LiveTerminal&) = delete;
  LiveTerminal& operator=(const LiveTerminal&) = delete;

  /// Sleeps, using no processor, until the terminal has bytes, a signal
  /// wants attention, one of `also` has input or the deadline passes, then
  /// reads what the terminal has.
  LiveInput await_input(std::optional<TapTime> deadline, std::span<const int> also = {});
  /// Writes to the terminal; false when it is gone, or when the wait for
  /// room given gave the write up.
  bool write(std::string_view bytes);
  /// While a write waits for the terminal to take bytes, `wait` is its wait
  /// (one that serves a companion), so that a terminal that stops reading
  /// stops nothing else; none: the write waits for the terminal alone.
  void wait_for_room_with(RoomWait* wait) { room_wait_ = wait; }
  /// Writes the last bytes of a run, as far as the terminal takes them
  /// within the patience of a hand-back.
  void write_last(std::string_view bytes);
  /// Tells the end and the signal handlers whether something is drawn,
  /// to be taken away with `leave` when the program does not.
  void note_drawn(bool drawn);
  TerminalSize size() const;
  /// The characters of the signal keys in the settings found.
  SignalCharacters signal_characters() const { return signals_; }

  /// The monotonic clock now.
  static TapTime now();

 private:
  LiveTerminal(int fd, const termios& found, std::string_view leave);

  int fd_;
  SignalCharacters signals_;
  RoomWait* room_wait_ = nullptr;
  /// Ends before the descriptor is closed.
  std::optional<TerminalSession> session_;
  std::array<std::uint8_t, 256> buffer_{};
};

}  // namespace bpm
