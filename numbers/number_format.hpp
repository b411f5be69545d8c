#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "numbers/extended.hpp"

namespace bpm {

/// The longest printed form: a sign position, 18 digits, a point, "E", the
/// exponent's sign, four exponent digits and the trailing blank. With the
/// seven digits of a print item it is at most 16 characters.
inline constexpr std::size_t kMaxNumberText = 27;

/// The printed form of a number, built in place.
struct NumberText {
  std::array<char, kMaxNumberText> characters{};
  std::uint8_t length = 0;
};

/// The text of x with n significant digits (1 to 18): the sign position, the
/// plain or exponent form and one trailing blank. None when x is infinite or
/// not a number.
std::optional<NumberText> format_number(Extended x, int n);

}  // namespace bpm
