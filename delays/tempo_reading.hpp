// A tempo's text read as the form reads a typed line: into the stored value,
// whole or in part, and judged against the range.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "delays/delay_arithmetic.hpp"
#include "io/shown_text.hpp"
#include "numbers/arithmetic.hpp"
#include "numbers/number_reading.hpp"

namespace bpm {

/// The longest tempo text read: the form's line holds 255 typed bytes.
inline constexpr std::size_t kLongestTempoText = 255;

/// Reads a tempo's text exactly as the form reads a typed line: the number
/// after any blanks in its first 255 bytes, whatever follows left unread.
/// Stores it into bpm and checks the range; true when the tempo is accepted.
template <ArithmeticEngine E>
bool read_tempo(ArithmeticState& state, std::string_view text, single& bpm) {
  if (text.size() > kLongestTempoText) text = text.substr(0, kLongestTempoText);
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
  return take_tempo<E>(state, bpm,
                       parse_number_item<E>(bytes, static_cast<std::uint16_t>(text.size())).value);
}

/// How the text of a tempo was taken.
struct TempoReading {
  enum class Verdict : std::uint8_t {
    accepted,
    /// A number outside the range of tempos.
    out_of_range,
    /// Text that is not wholly one number.
    not_a_number,
    /// Text longer than a tempo can be.
    too_long,
    /// A delay time outside the times taken (see delays/delay_time.hpp).
    delay_time_out_of_range,
  };
  Verdict verdict = Verdict::accepted;
  /// For text that is not wholly one number: the number at its start, as
  /// far as it was read (empty when nothing was), and the rest from its
  /// first non-blank on.
  std::string_view number, rest;

  bool accepted() const { return verdict == Verdict::accepted; }
};

/// The longest tempo a command line or a pipe takes, in characters.
inline constexpr std::size_t kLongestTempo = 255;

/// True when the text is longer than a tempo can be: 255 characters, which
/// in a UTF-8 locale may take up to four bytes each. Such a text is refused
/// whole rather than cut off and read as another tempo.
inline bool tempo_too_long(std::string_view text, bool utf8_locale) {
  // A character takes a byte at least: a text of no more bytes is short enough.
  return text.size() > kLongestTempo && character_count(text, utf8_locale) > kLongestTempo;
}

/// Reads a tempo's text as read_tempo does, but takes it only when it is
/// wholly one number, blanks around it aside: "120,5" or "1O0" is refused
/// rather than worked out as 120 or 1. Stores the tempo into bpm when it is
/// one.
template <ArithmeticEngine E>
TempoReading read_whole_tempo(ArithmeticState& state, std::string_view text, single& bpm) {
  const std::string_view line = text.substr(0, kLongestTempoText);
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(line.data());
  const auto count = static_cast<std::uint16_t>(line.size());
  std::uint16_t blanks = 0;
  while (blanks < count && is_item_blank(bytes[blanks])) ++blanks;
  const ParsedNumberOn<E> number = parse_number_item<E>(bytes, count);
  // An &-number too large for its 16 bits is one number all the same, out
  // of range as a whole (its value is 0).
  const std::uint16_t oversized =
      oversized_radix_number(bytes + blanks, static_cast<std::uint16_t>(count - blanks));
  const std::size_t consumed = oversized != 0 ? blanks + oversized : number.consumed;
  // A longer text is read no further than the line holds: what lies beyond
  // is part of the rest.
  std::string_view rest = text.substr(consumed);
  while (!rest.empty() && is_item_blank(static_cast<std::uint8_t>(rest.front())))
    rest.remove_prefix(1);
  if (!rest.empty()) {
    return {TempoReading::Verdict::not_a_number, text.substr(blanks, consumed - blanks), rest};
  }
  const bool accepted = oversized == 0 && take_tempo<E>(state, bpm, number.value);
  return {accepted ? TempoReading::Verdict::accepted : TempoReading::Verdict::out_of_range, {}, {}};
}

}  // namespace bpm
