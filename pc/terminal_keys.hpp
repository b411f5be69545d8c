// The terminal's input as the PC's keyboard.
#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <optional>
#include <span>
#include <vector>

#include "pc/key_source.hpp"
#include "terminal/cursor_position.hpp"
#include "terminal/key_decoder.hpp"

namespace bpm {

/// The terminal's input as the program's keyboard. Bytes are read only when
/// no keystroke waits, so keys typed ahead stay queued in order, and waiting
/// sleeps in poll until a byte or a signal arrives. The terminal's interrupt
/// key is the keyboard's break key: no keystroke, but the break request.
class TerminalKeys final : public KeySource {
 public:
  /// `typed_ahead`: bytes already read from the terminal at start-up;
  /// `break_character`: the byte that requests a break, if any.
  TerminalKeys(int input_fd, int wake_fd, InputEncoding encoding,
               const std::vector<std::uint8_t>& typed_ahead,
               std::optional<std::uint8_t> break_character = std::nullopt);

  bool key_waiting() override;
  std::uint16_t take_key() override;
  void wait_for_key() override;
  bool store_key(std::uint16_t key) override;
  bool keys_ended() override;

  /// The terminal was just asked where its cursor is: reads its answer for
  /// at most `patience`, keeping the keys typed meanwhile. An answer that
  /// comes later is dropped when it arrives, and is no key.
  std::optional<CursorPosition> await_cursor_report(std::chrono::milliseconds patience);

 private:
  void read_available();
  void read_input(short events);
  /// Decodes bytes into keys; the break character among them requests a break.
  void take_bytes(std::span<const std::uint8_t> bytes);
  /// Adds the key words of the keys; a key the PC keyboard has no word for
  /// is left out.
  void add(const std::vector<Key>& keys);

  int input_fd_;
  int wake_fd_;
  std::optional<std::uint8_t> break_character_;
  KeyDecoder decoder_;
  std::deque<std::uint16_t> keys_;
  std::chrono::steady_clock::time_point last_byte_;
  bool input_closed_ = false;
};

/// Asks the terminal where its cursor is and waits at most `patience` for the
/// answer; keys typed meanwhile stay in `keys`. An answer that comes later is
/// taken out of the keys when it arrives.
std::optional<CursorPosition> query_cursor(int output_fd, TerminalKeys& keys,
                                           std::chrono::milliseconds patience);

}  // namespace bpm
