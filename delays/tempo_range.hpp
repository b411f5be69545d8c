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

/// Whether `text` holds `part` from its place `at` on.
consteval bool holds_at(std::string_view text, std::size_t at, std::string_view part) {
  if (at + part.size() > text.size()) return false;
  for (std::size_t i = 0; i < part.size(); ++i) {
    if (text[at + i] != part[i]) return false;
  }
  return true;
}

}  // namespace detail

/// Whether a text names the range's bounds: the least somewhere, the
/// greatest at its end.
consteval bool names_the_tempo_range(std::string_view text) {
  const detail::DecimalDigits least = detail::decimal_of(kLeastTempo);
  const detail::DecimalDigits greatest = detail::decimal_of(kGreatestTempo);
  bool least_named = false;
  for (std::size_t at = 0; at < text.size(); ++at) {
    least_named = least_named || detail::holds_at(text, at, least.view());
  }
  return least_named && text.size() >= greatest.length &&
         detail::holds_at(text, text.size() - greatest.length, greatest.view());
}

static_assert(detail::holds_at(kTempoRangeText, 0, detail::decimal_of(kLeastTempo).view()) &&
              names_the_tempo_range(kTempoRangeText));

}  // namespace bpm
