#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "numbers/extended.hpp"

namespace bpm {

/// The most significant digits a conversion can deliver.
inline constexpr int kMaxDecimalDigits = 18;

/// A value as 0.d1d2...dn x 10^point, with its sign.
struct DecimalDigits {
  /// The n digits as ASCII, most significant first; the rest of the array is unused.
  std::array<char, kMaxDecimalDigits> digits{};
  /// How many digits there are (n).
  std::uint8_t count = 0;
  /// The position of the decimal point: the value is 0.d1d2...dn x 10^point.
  int point = 0;
  /// True for a negative value; a zero of either sign is not negative.
  bool negative = false;
};

/// The n significant digits of x (n from 1 to 18), the last one rounded half
/// up on the digit after it alone; none when x is infinite or not a number or
/// n lies outside 1 to 18. Works in the conversion mode and gives the caller's
/// mode back, so it never raises an arithmetic error.
std::optional<DecimalDigits> decimal_digits(Extended x, int n);

}  // namespace bpm
