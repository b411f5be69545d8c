// The terminal's bytes as the tap mode's keys, each stamped with the time of
// its read, and what each key does.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "delays/tap_tempo.hpp"
#include "terminal/key_decoder.hpp"
#include "terminal/raw_mode.hpp"

namespace bpm {

/// What a key does in the tap mode.
enum class TapAction : std::uint8_t {
  tap,
  accept,
  start_over,
  quit,
  interrupt,
  /// Ctrl+Z: stop the program as SIGTSTP does.
  stop,
  /// Ctrl+Backslash: end it as SIGQUIT does.
  quit_signal,
};

/// The action of a key: the few keys that steer the mode, and a tap for
/// any other.
TapAction tap_action(const Key& key);

/// Ctrl+Z and Ctrl+Backslash, read as keys, do what the terminal's signals
/// would: raises SIGTSTP or SIGQUIT for them. True when `action` was one of
/// these, which then is no action of the mode's own.
bool raise_signal_of(TapAction action);

/// A whole key that the decoder delivers nothing for: a sequence it does not
/// know, or one cut off. It is pressed all the same, so it taps.
inline constexpr Key kUnnamedKey{KeyKind::unnamed, 0, {}};

/// A key and the time the read that completed it returned.
struct TimedKey {
  Key key;
  TapTime time{};
};

/// The terminal's bytes as keys, each stamped with the time of its read,
/// so that a pending Esc never delays the time of the key read after it.
/// A whole key is one key: a sequence, one cut off, a character of several
/// bytes, and Alt with a key, which comes as Esc and the key within the
/// wait for a lone Esc.
class TapKeys {
 public:
  explicit TapKeys(InputEncoding encoding, SignalCharacters signals = {})
      : decoder_(encoding), signals_(signals) {}

  /// Adds to `keys` the keys completed by bytes read at `time`.
  void feed(std::span<const std::uint8_t> bytes, TapTime time, std::vector<TimedKey>& keys);
  /// The read of a live mode: adds the keys that the bytes complete, then
  /// those that waited when the wait for a lone Esc has run out by `now`.
  void take(std::span<const std::uint8_t> bytes, TapTime time, TapTime now,
            std::vector<TimedKey>& keys);
  /// When the bytes so far may begin a longer sequence (a lone Esc among
  /// them): the moment to decide them as they are.
  std::optional<TapTime> deadline() const;
  /// The deadline has passed: adds the keys that were waiting.
  void stop_waiting(std::vector<TimedKey>& keys);
  /// The terminal was asked where its cursor is: its answer is no key.
  void expect_cursor_report() { decoder_.expect_cursor_report(); }
  /// The answer, once it has come.
  std::optional<CursorPosition> cursor_report() const { return decoder_.cursor_report(); }

 private:
  /// The key of a byte that is one of the signal characters, read outside
  /// any sequence: Ctrl+C, Ctrl+Backslash or Ctrl+Z.
  std::optional<Key> signal_key(std::uint8_t byte) const;
  /// Counts the Esc bytes the decoder holds, undecided, after `byte`.
  void hold_escapes(std::uint8_t byte);
  /// Makes one key of an Esc that waited and the key that `byte`, read
  /// within the wait, begins: Alt with that key. `first` is where the keys
  /// that the byte completed begin.
  void join_alt(std::uint8_t byte, std::size_t first, std::vector<TimedKey>& keys);

  KeyDecoder decoder_;
  SignalCharacters signals_;
  TapTime last_read_{};
  /// Esc bytes read and not decided yet: one, or two (Esc Esc).
  int escapes_held_ = 0;
  /// An Esc came before a character of several bytes, not whole yet: the
  /// key it makes is held with Alt.
  bool alt_held_ = false;
};

}  // namespace bpm
