// The storage formats of the number model: the single every variable is
// stored in, and the x87 double-extended value by its bits.
#pragma once

#include <cstdint>

namespace bpm {

/// The storage format of every numeric variable: IEEE binary32.
using single = float;
static_assert(sizeof(single) == 4, "a single is four bytes");

/// An x87 double-extended value, held by its bits so that every arithmetic
/// engine works on the same representation.
struct Extended {
  /// The 64-bit significand with its explicit integer bit (bit 63).
  std::uint64_t significand = 0;
  /// Bit 15 is the sign, bits 0-14 the exponent biased by 16383.
  std::uint16_t sign_exponent = 0;

  friend bool operator==(const Extended&, const Extended&) = default;
};

inline constexpr std::uint16_t kExtendedBias = 16383;
inline constexpr std::uint16_t kExtendedMaxExponent = 0x7FFF;

constexpr bool is_negative(Extended x) {
  return (x.sign_exponent & 0x8000u) != 0;
}
constexpr std::uint16_t biased_exponent(Extended x) {
  return static_cast<std::uint16_t>(x.sign_exponent & 0x7FFFu);
}
constexpr bool is_zero(Extended x) {
  return x.significand == 0 && biased_exponent(x) == 0;
}
constexpr bool is_nan(Extended x) {
  return biased_exponent(x) == kExtendedMaxExponent && (x.significand << 1) != 0;
}
constexpr bool is_finite(Extended x) {
  return biased_exponent(x) != kExtendedMaxExponent;
}

constexpr Extended negated(Extended x) {
  return {x.significand, static_cast<std::uint16_t>(x.sign_exponent ^ 0x8000u)};
}
constexpr Extended absolute(Extended x) {
  return {x.significand, static_cast<std::uint16_t>(x.sign_exponent & 0x7FFFu)};
}

/// The e with 2^e <= |x| < 2^(e+1), for a finite non-zero x (denormals included).
constexpr int binary_exponent(Extended x) {
  int exponent = biased_exponent(x) == 0 ? 1 - kExtendedBias : biased_exponent(x) - kExtendedBias;
  for (std::uint64_t s = x.significand; (s & (std::uint64_t{1} << 63)) == 0 && s != 0; s <<= 1) {
    --exponent;
  }
  return exponent;
}

}  // namespace bpm
