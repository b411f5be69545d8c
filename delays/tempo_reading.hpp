#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "delays/delay_arithmetic.hpp"
#include "numbers/arithmetic.hpp"
#include "numbers/number_reading.hpp"

namespace bpm {

/// The longest tempo text read: the form's line holds 255 typed bytes.
inline constexpr std::size_t kLongestTempoText = 255;

/// Reads a tempo's text exactly as the form reads a typed line: the number
/// after any blanks in its first 255 bytes, whatever follows left unread.
/// Stores it into bpm and checks the range; true when the tempo is accepted.
template <ArithmeticEngine E>
bool read_tempo(std::string_view text, single& bpm) {
  if (text.size() > kLongestTempoText) text = text.substr(0, kLongestTempoText);
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
  return take_tempo<E>(bpm,
                       parse_number_item<E>(bytes, static_cast<std::uint16_t>(text.size())).value);
}

}  // namespace bpm
