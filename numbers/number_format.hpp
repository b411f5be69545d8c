#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "numbers/extended.hpp"

namespace bpm {

/// The printed form of a number: at most 16 characters, built in place.
struct NumberText {
  std::array<char, 16> characters{};
  std::uint8_t length = 0;
};

/// The text of x with n significant digits, or none when x is infinite or not
/// a number.
std::optional<NumberText> format_number(Extended x, int n);

}  // namespace bpm
