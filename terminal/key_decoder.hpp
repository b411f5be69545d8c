// The terminal's bytes as keys, decoded one byte at a time, and the answer
// to where its cursor is taken out.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "terminal/cursor_position.hpp"
#include "terminal/key.hpp"
#include "terminal/key_encoding.hpp"

namespace bpm {

/// Turns the byte stream of a terminal into keys, one byte at a time.
/// Of a sequence not complete yet it keeps what it has parsed, never the
/// bytes, so a sequence of any length takes the same memory.
class KeyDecoder {
 public:
  explicit KeyDecoder(InputEncoding encoding = InputEncoding::utf8) : encoding_(encoding) {}

  /// Takes bytes as they were read and returns the keystrokes completed by them.
  std::vector<Key> feed(std::span<const std::uint8_t> bytes);
  /// True when the bytes so far may be the start of a longer sequence (a lone
  /// Esc among them).
  bool waiting_for_more() const { return state_ != State::ground; }
  /// True inside a UTF-8 character, after its first byte.
  bool inside_character() const { return state_ == State::utf8; }
  /// The wait for more bytes ran out: decides what is pending as it is and
  /// returns the keystrokes. Esc and the introducer of a sequence alone are
  /// keys of their own; anything longer is dropped.
  std::vector<Key> stop_waiting();

  /// The terminal was asked where its cursor is: the first position report
  /// (ESC [ row ; column R) to arrive, however late, is its answer, not a key.
  void expect_cursor_report() { cursor_report_expected_ = true; }
  /// The answer to that question, once it has arrived.
  std::optional<CursorPosition> cursor_report() const { return cursor_report_; }

 private:
  enum class State : std::uint8_t {
    ground,
    /// After ESC.
    escape,
    /// After ESC ESC: Alt before a sequence (rxvt), or Esc twice.
    escape_escape,
    /// Right after ESC [ (or ESC ESC [).
    csi_entry,
    /// Inside ESC [ ...: parameters and intermediates, up to the final byte.
    csi,
    /// After ESC [ [: the Linux console's function keys.
    linux_console,
    /// Right after ESC O (or ESC ESC O).
    ss3_entry,
    /// Inside ESC O ...: parameters, up to the final byte.
    ss3,
    /// Inside a UTF-8 character, waiting for its continuation bytes.
    utf8,
  };

  /// What is known of the escape sequence being read.
  struct Sequence {
    /// Came after ESC ESC.
    bool alt = false;
    /// Its bytes so far, counted from the first ESC up to one past the
    /// longest that is still a key.
    std::uint8_t length = 0;
    /// The first two numeric parameters, and whether each had a digit.
    std::array<int, 2> values{};
    std::array<bool, 2> given{};
    /// The semicolons seen, counted up to 2: the parameter being read.
    std::uint8_t semicolons = 0;
    /// Only digits and semicolons so far, as keys send them.
    bool plain = true;
    bool intermediates = false;
  };

  /// What is known of the UTF-8 character being read.
  struct PartialCharacter {
    char32_t code = 0;
    std::uint8_t bytes_left = 0;
    /// The range the next continuation byte must fall in.
    std::uint8_t low = 0x80, high = 0xBF;
  };

  void step(std::uint8_t b, std::vector<Key>& keys);
  void ground(std::uint8_t b, std::vector<Key>& keys);
  void escape(std::uint8_t b, std::vector<Key>& keys);
  void begin_sequence(std::uint8_t introducer, bool alt);
  void sequence_byte(std::uint8_t b, std::vector<Key>& keys);
  void csi_final(std::uint8_t final, std::vector<Key>& keys);
  void continuation(std::uint8_t b, std::vector<Key>& keys);

  InputEncoding encoding_;
  State state_ = State::ground;
  Sequence sequence_;
  PartialCharacter character_;
  bool cursor_report_expected_ = false;
  std::optional<CursorPosition> cursor_report_;
};

/// How long a lone Esc waits for the rest of an escape sequence.
inline constexpr std::chrono::milliseconds kEscapeWait{40};

}  // namespace bpm
