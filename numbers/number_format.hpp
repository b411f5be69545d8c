// The printed form of numbers: a sign position, the digits in the plain or
// the exponent form, and a trailing blank.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "numbers/arithmetic.hpp"
#include "numbers/decimal_digits.hpp"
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

/// Sets `text` to the printed form of a value from its n digits: the sign
/// position, the plain or exponent form and one trailing blank.
void set_printed_form(NumberText& text, const DecimalDigits& decimal, int n);

/// Sets `text` to the printed form of a whole number below 10^7 in magnitude
/// with seven digits: its own digits, since none is rounded away and the
/// plain form shows them all.
void set_short_whole_number_text(NumberText& text, std::int64_t whole);

/// Sets `text` to the printed form of x with n significant digits (1 to
/// 18): the sign position, the plain or exponent form and one trailing
/// blank. False, with `text` left as it was, when x is infinite or not a
/// number.
template <ArithmeticEngine E>
bool set_number_text(NumberText& text, Ext<E> x, int n) {
  if (n == 7) {
    // Most numbers printed are whole delays: their digits come straight
    // from the integer, with nothing recorded on the way.
    const Outcome<std::int64_t> whole = E::to_integer(x.value);
    if (whole.flags == 0 && whole.value > -10'000'000 && whole.value < 10'000'000 &&
        E::compare(E::from_integer(whole.value), x.value).value == Order::equal) {
      set_short_whole_number_text(text, whole.value);
      return true;
    }
  }
  const std::optional<DecimalDigits> decimal = decimal_digits(x, n);
  if (!decimal) return false;
  set_printed_form(text, *decimal, n);
  return true;
}

/// Sets `text` to the printed form of seven digits of x rounded to its
/// first `digits` (1 to 7): the plain form while seven digits show it, else
/// the exponent form. False, with `text` left as it was, when x is
/// infinite or not a number.
template <ArithmeticEngine E>
bool set_rounded_number_text(NumberText& text, Ext<E> x, int digits) {
  if (digits == 7) return set_number_text(text, x, 7);
  std::optional<DecimalDigits> decimal = decimal_digits(x, digits);
  if (!decimal) return false;
  constexpr int kShownDigits = 7;
  for (int i = digits; i < kShownDigits; ++i) decimal->digits[static_cast<std::size_t>(i)] = '0';
  decimal->count = kShownDigits;
  set_printed_form(text, *decimal, kShownDigits);
  return true;
}

/// The text of x with n significant digits (1 to 18); none when x is
/// infinite or not a number.
template <ArithmeticEngine E>
std::optional<NumberText> format_number(Ext<E> x, int n) {
  std::optional<NumberText> text(std::in_place);
  if (!set_number_text(*text, x, n)) return std::nullopt;
  return text;
}

}  // namespace bpm
