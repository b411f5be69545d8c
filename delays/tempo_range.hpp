// The range of tempos that have delays, 1 to 32764 BPM: the numbers and the
// words that every message of the range uses.
#pragma once

#include <cstddef>
#include <string_view>

namespace bpm {

/// The least and the greatest tempo with delays, both included; both are
/// exact in a single.
inline constexpr int kLeastTempo = 1;
inline constexpr int kGreatestTempo = 32764;

/// The range as the messages write it.
inline constexpr std::string_view kTempoRangeText = "1 to 32764";

namespace detail {

/// The decimal digits of a number from 0 on, made at compile time.
struct DecimalDigits {
  char text[11] = {};
  std::size_t length = 0;
  constexpr std::string_view view() const { return {text, length}; }
};

consteval DecimalDigits decimal_of(int value) {
  DecimalDigits reversed, digits;
  do {
    reversed.text[reversed.length++] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value != 0);
  while (digits.length < reversed.length) {
    digits.text[digits.length] = reversed.text[reversed.length - 1 - digits.length];
    ++digits.length;
  }
  return digits;
}

}  // namespace detail

/// Whether a text names the range's bounds: the least first, the greatest
/// at its end.
consteval bool names_the_tempo_range(std::string_view text) {
  return text.find(detail::decimal_of(kLeastTempo).view()) != std::string_view::npos &&
         text.ends_with(detail::decimal_of(kGreatestTempo).view());
}

static_assert(kTempoRangeText.starts_with(detail::decimal_of(kLeastTempo).view()) &&
              names_the_tempo_range(kTempoRangeText));

}  // namespace bpm
