// The significant digits of a value and the place of its decimal point, the
// first layer of the printed form.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "numbers/arithmetic.hpp"
#include "numbers/arithmetic_state.hpp"
#include "numbers/extended.hpp"
#include "numbers/powers_of_ten.hpp"
#include "numbers/scaling.hpp"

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

/// floor(e x log10 2) or one less, for a binary exponent e: the upper 16 bits
/// of the signed 32-bit product e x 19728, where 19728 / 65536 lies just
/// below log10 2.
constexpr int estimated_decimal_exponent(int binary_exponent) {
  const std::int32_t product = binary_exponent * 19728;
  return static_cast<std::int16_t>(static_cast<std::uint32_t>(product) >> 16);
}

/// Sets `decimal` to the n digits (1 to 18) of the whole number v,
/// 10^17 <= v < 10^18, whose first digit has the weight 10^k: the last digit
/// rounded half up on the digit after it alone, carrying leftwards.
void set_rounded_digits(DecimalDigits& decimal, std::int64_t v, int k, int n, bool negative);

/// Sets `decimal` to n zeros with the point after the first.
void set_zero_digits(DecimalDigits& decimal, int n);

/// The n significant digits of x (n from 1 to 18), the last one rounded half
/// up on the digit after it alone; none when x is infinite or not a number or
/// n lies outside 1 to 18. Works in the conversion mode of its own state,
/// whatever the caller's is, so it never raises an arithmetic error.
template <ArithmeticEngine Engine>
std::optional<DecimalDigits> decimal_digits(Ext<Engine> x_on_engine, int n) {
  // The conversion mode answers every exception with its masked result.
  using E = Masked<Engine>;
  ArithmeticState conversion{.mode = ArithmeticMode::conversion};
  const Ext<E> x = as<E>(x_on_engine);
  if (n < 1 || n > kMaxDecimalDigits) return std::nullopt;
  if (!E::is_finite(x.value)) return std::nullopt;
  std::optional<DecimalDigits> decimal(std::in_place);
  if (E::is_zero(x.value)) {
    set_zero_digits(*decimal, n);
    return decimal;
  }

  const Ext<E> a{E::absolute(x.value)};
  int k = estimated_decimal_exponent(E::binary_exponent(a.value));
  // One scaling brings a to a whole number of 18 or 19 digits.
  Ext<E> v = round_to_integer(
      conversion, scale_by_power_of_ten(conversion, a, static_cast<std::int16_t>(17 - k)));
  if (compare(conversion, v, Ext<E>{PowersOfTenOn<E>::ten_to_18}) != Order::less) {
    v = divide(conversion, v, load<E>(std::int64_t{10}));
    ++k;
  }
  std::int64_t whole = 0;
  store(conversion, whole, round_to_integer(conversion, v));
  // x is neither zero nor a NaN here, so it is negative when it is below 0.
  const bool negative = E::compare(x.value, E::from_integer(0)).value == Order::less;
  set_rounded_digits(*decimal, whole, k, n, negative);
  return decimal;
}

}  // namespace bpm
