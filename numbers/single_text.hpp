// The printed form of a single, the short way in double, for the numbers
// that the answers print by the thousand.
#pragma once

#include <cstdint>
#include <cstring>

#include "numbers/arithmetic.hpp"
#include "numbers/extended.hpp"
#include "numbers/number_format.hpp"

namespace bpm {

// The printed form of a single with seven digits, for the numbers that the
// answers print by the thousand: most of them are found from the value in
// double arithmetic, which gives the digits the conversion gives without
// its scaling and its 18-digit integer, and on every engine alike.

namespace detail {

/// "00", "01", ... "99": the digits of a whole number are written two at a time.
inline constexpr char kDigitPairs[201] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

/// The number of decimal digits of v, below 10^8.
[[gnu::always_inline]] inline std::uint32_t decimal_length(std::uint32_t v) {
  const auto at_least = [v](std::uint32_t bound) { return static_cast<std::uint32_t>(v >= bound); };
  return 1 + at_least(10) + at_least(100) + at_least(1000) + at_least(10000) + at_least(100000) +
         at_least(1000000) + at_least(10000000);
}

/// Writes the digits of v, right to left from `end`.
[[gnu::always_inline]] inline void put_digits(char* end, std::uint32_t v) {
  while (v >= 100) {
    end -= 2;
    std::memcpy(end, kDigitPairs + 2 * (v % 100), 2);
    v /= 100;
  }
  if (v >= 10) {
    std::memcpy(end - 2, kDigitPairs + 2 * v, 2);
  } else {
    end[-1] = static_cast<char>('0' + v);
  }
}

/// Writes the last `count` digits of v, leading zeros included, right to
/// left from `end`.
[[gnu::always_inline]] inline void put_fixed_digits(char* end, std::uint32_t v,
                                                    std::uint32_t count) {
  for (; count >= 2; count -= 2) {
    end -= 2;
    std::memcpy(end, kDigitPairs + 2 * (v % 100), 2);
    v /= 100;
  }
  if (count == 1) end[-1] = static_cast<char>('0' + v % 10);
}

/// v ÷ 10^places, places from 0 to 7, each a division by a constant.
[[gnu::always_inline]] inline std::uint32_t divided_by_power_of_ten(std::uint32_t v,
                                                                    std::uint32_t places) {
  switch (places) {
    case 0:
      return v;
    case 1:
      return v / 10;
    case 2:
      return v / 100;
    case 3:
      return v / 1000;
    case 4:
      return v / 10000;
    case 5:
      return v / 100000;
    case 6:
      return v / 1000000;
    default:
      return v / 10000000;
  }
}

/// 10^0 to 10^12, each exact in double.
inline constexpr double kExactPowersOfTen[] = {1e0, 1e1, 1e2, 1e3,  1e4,  1e5, 1e6,
                                               1e7, 1e8, 1e9, 1e10, 1e11, 1e12};

}  // namespace detail

/// Sets `text` to the printed form of a whole number below 10^7 in
/// magnitude: its own digits, as the conversion gives them, since none is
/// rounded away and the plain form shows them all.
[[gnu::always_inline]] inline void set_whole_text(NumberText& text, std::int32_t whole) {
  const auto magnitude = static_cast<std::uint32_t>(whole < 0 ? -whole : whole);
  const std::uint32_t length = detail::decimal_length(magnitude);
  text.characters[0] = whole < 0 ? '-' : ' ';
  detail::put_digits(text.characters.data() + 1 + length, magnitude);
  text.characters[1 + length] = ' ';
  text.length = static_cast<std::uint8_t>(length + 2);
}

/// Sets `text` to the printed form of x from its first `Digits` (4 or 7)
/// significant digits, as the conversion to that many digits and the plain
/// form of seven give it, when x is whole and below 10^Digits in magnitude,
/// or not whole, from 10^-6 to 10^Digits, with its last digit at most seven
/// places after the point; false, with `text` as it was, for every other
/// value.
///
/// Why double gives the same digits as the conversion: let a = |x| and m
/// the count of places with 10^(D-1) <= p = a x 10^m < 10^D. a has 24
/// significant bits and 10^m = 5^m x 2^m with 5^12 < 2^28, so for m up to
/// 12 the product has at most 52 bits: p is exact, and so is every
/// a x 10^j on the way to it. The digits are p rounded half up on the exact
/// value, and that is what the conversion gives: its 18-digit integer v is
/// p x 10^(18-D) rounded to extended and to a whole number (each scaling
/// here by an exact power of ten), less than a unit of v off, and it rounds
/// up when the digits of v after the first D are 5 followed by anything.
/// Since a is a multiple of 2^(e-23), with 2^e <= a, p is a multiple of
/// 2^(e-23+m), which is at least 2^-32 for seven digits and 2^-42 for four:
/// its fraction is either exactly a half, which v holds exactly and which
/// rounds up on both ways, or at least that far from a half, which is more
/// than 20 units of v. The same margin keeps v from crossing a whole
/// number of 10^(18-D) units, so the digits themselves agree too. A carry
/// to 10^D leaves a 1 and zeros, one place fewer, as the conversion's carry
/// does.
template <int Digits = 7>
[[gnu::always_inline]] inline bool set_short_single_text(NumberText& text, single x) {
  static_assert(Digits == 4 || Digits == 7);
  constexpr single kWholeBound = Digits == 7 ? 1e7f : 1e4f;
  constexpr double kLow = Digits == 7 ? 1e6 : 1e3;
  constexpr std::uint32_t kHigh = Digits == 7 ? 10'000'000 : 10'000;
  if (x > -kWholeBound && x < kWholeBound) {
    const auto whole = static_cast<std::int32_t>(x);
    if (static_cast<single>(whole) == x) {
      set_whole_text(text, whole);
      return true;
    }
  }
  const double a = x < 0 ? -static_cast<double>(x) : static_cast<double>(x);
  if (!(a >= 1e-6 && a < kHigh)) return false;
  int m = 0;
  double p = a;
  while (p < kLow) {
    if (m == 12) return false;
    ++m;
    p = a * detail::kExactPowersOfTen[m];
  }
  // p is below 10^7, so truncation gives its whole part.
  const auto below = static_cast<std::uint32_t>(p);
  std::uint32_t digits = below + (p - below >= 0.5 ? 1 : 0);
  if (digits == kHigh) {
    if (m == 0) return false;  // 10^D itself, a whole number beyond the short way
    digits = kHigh / 10;
    --m;
  }
  // The trailing zeros go, two at a time while they can.
  while (m > 1 && digits % 100 == 0) {
    digits /= 100;
    m -= 2;
  }
  if (m > 0 && digits % 10 == 0) {
    digits /= 10;
    --m;
  }
  if (m > 7) return false;  // the exponent form

  const auto fraction = static_cast<std::uint32_t>(m);
  const std::uint32_t whole = detail::divided_by_power_of_ten(digits, fraction);
  char* out = text.characters.data();
  *out++ = x < 0 ? '-' : ' ';
  // No zero stands before the point.
  if (whole > 0) {
    const std::uint32_t length = detail::decimal_length(whole);
    detail::put_digits(out + length, whole);
    out += length;
  }
  if (fraction > 0) {
    *out++ = '.';
    detail::put_fixed_digits(out + fraction, digits, fraction);
    out += fraction;
  }
  *out++ = ' ';
  text.length = static_cast<std::uint8_t>(out - text.characters.data());
  return true;
}

/// Sets `text` to the printed form of a stored value from its first
/// `Digits` (4 or 7) significant digits, the same on every engine; false,
/// with `text` as it was, when the value is infinite or not a number.
template <ArithmeticEngine E, int Digits = 7>
bool set_single_text(NumberText& text, single x) {
  if (set_short_single_text<Digits>(text, x)) [[likely]]
    return true;
  return set_rounded_number_text(text, load<E>(x), Digits);
}

}  // namespace bpm
