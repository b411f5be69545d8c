// A 32-bit number as the error report writes it.
#pragma once

#include <array>
#include <cstdint>

namespace bpm {

/// Room for a sign and the ten digits of any 32-bit value.
using DecimalText = std::array<std::uint8_t, 11>;

/// Writes the value as a sign character (a blank, or "-" when negative) and
/// its decimal digits without leading zeros; returns the length.
std::uint16_t long_to_decimal(std::int32_t value, DecimalText& text);

}  // namespace bpm
