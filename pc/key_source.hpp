// The PC's keyboard as the form reads it: key words with the character code
// in the low byte and the scan code in the high byte.
#pragma once

#include <cstdint>

namespace bpm {

/// The keyboard: key words with the character code in the low byte and the
/// scan code in the high byte, as a PC keyboard delivers them.
class KeySource {
 public:
  virtual ~KeySource() = default;

  /// True when a keystroke is waiting; does not remove it.
  virtual bool key_waiting() = 0;
  /// Removes and returns the waiting keystroke; only called when one waits.
  virtual std::uint16_t take_key() = 0;
  /// Blocks without using the processor until a keystroke may be waiting or
  /// a break may have been requested.
  virtual void wait_for_key() = 0;
  /// Puts a keystroke at the end of the keyboard buffer; false when full.
  virtual bool store_key(std::uint16_t key) = 0;
  /// True once no keystroke can ever come again (the terminal is gone) and
  /// none waits.
  virtual bool keys_ended() { return false; }
};

}  // namespace bpm
