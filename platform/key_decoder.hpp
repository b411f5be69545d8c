#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace bpm {

/// How the terminal encodes characters outside ASCII.
enum class InputEncoding : std::uint8_t {
  utf8,
  /// One byte per character, read as ISO 8859-1 (a locale that is not UTF-8).
  latin1,
};

/// What decoding found at the front of the terminal's bytes.
struct DecodedKey {
  enum class Kind : std::uint8_t {
    /// A keystroke: `key_word` is its key word.
    key,
    /// A sequence that names no key the program knows; its bytes are dropped.
    ignored,
    /// The bytes may be the start of a longer sequence; wait for more.
    need_more,
  };
  Kind kind = Kind::need_more;
  /// The bytes the keystroke or the ignored sequence takes up.
  std::size_t length = 0;
  std::uint16_t key_word = 0;
};

/// Decodes the keystroke at the front of `bytes` (not empty). When
/// `more_may_follow` is false the wait for more bytes has run out, and an
/// incomplete sequence is decided with what there is: a lone Esc is the Esc
/// key, anything longer is dropped.
DecodedKey decode_key(std::span<const std::uint8_t> bytes, bool more_may_follow,
                      InputEncoding encoding);

/// What a decoder knows of a sequence too long to hold while it drops the
/// rest: enough to find where the sequence ends.
struct OverlongSequence {
  enum class Kind : std::uint8_t { none, csi, ss3 };
  Kind kind = Kind::none;
  /// Only digits and semicolons so far, as keys send them.
  bool plain = true;
  bool intermediates = false;
};

/// Turns the byte stream of a terminal into key words, holding the bytes of
/// a sequence that is not complete yet.
class KeyDecoder {
 public:
  explicit KeyDecoder(InputEncoding encoding = InputEncoding::utf8) : encoding_(encoding) {}

  /// Takes bytes as they were read and returns the keystrokes completed by them.
  std::vector<std::uint16_t> feed(std::span<const std::uint8_t> bytes);
  /// True when held bytes wait for the rest of a sequence (a lone Esc among them).
  bool waiting_for_more() const { return !held_.empty(); }
  /// The wait for more bytes ran out: decides the held bytes as they are and
  /// returns the keystrokes (a lone Esc becomes the Esc key).
  std::vector<std::uint16_t> stop_waiting();

 private:
  void decode_held(bool more_may_follow, std::vector<std::uint16_t>& keys);

  InputEncoding encoding_;
  std::vector<std::uint8_t> held_;
  /// The rest of a sequence too long to hold is dropped as it arrives, up to
  /// where it would have ended had it been held whole.
  OverlongSequence overlong_;
};

}  // namespace bpm
