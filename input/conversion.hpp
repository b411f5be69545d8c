#pragma once

#include <cstdint>

#include "numbers/extended.hpp"

namespace bpm {

struct ParsedNumber {
  Extended value;
  /// How many bytes of the text the number took.
  std::uint16_t consumed;
};

/// Converts the number at the start of the text: a decimal number with an
/// optional sign, point and exponent, or an &-number in radix 2, 8 or 16.
/// Never fails: text that is no number gives 0.
ParsedNumber parse_number(const std::uint8_t* text, std::uint16_t count);

}  // namespace bpm
