// The rounding of an exact magnitude into a binary format, for the
// emulation.
#pragma once

#include <algorithm>
#include <cstdint>

#include "numbers/wide_integer.hpp"

namespace bpm {

/// A binary floating-point format as the rounding sees it.
struct BinaryFormat {
  /// Significant bits of a normal value, the leading one included.
  int precision;
  /// The weight 2^e of the last bit of the smallest denormal.
  int smallest_lsb_exponent;
  /// The exponent bias.
  int bias;
  /// The biased exponent of infinity; a result that reaches it overflows.
  int infinity_exponent;
};

inline constexpr BinaryFormat kExtendedFormat{64, -16445, 16383, 0x7FFF};
inline constexpr BinaryFormat kSingleFormat{24, -149, 127, 0xFF};

/// A magnitude rounded into a format.
struct RoundedMagnitude {
  /// The significand: its leading bit is bit precision-1 for a normal value;
  /// a denormal (biased exponent 0) has it clear; 0 for a zero.
  std::uint64_t significand = 0;
  /// The biased exponent; 0 for a denormal or a zero.
  int biased_exponent = 0;
  /// The rounded value lies beyond the largest finite value of the format.
  bool overflow = false;
};

/// Rounds the magnitude m × 2^e, or a little more than that when `sticky`
/// says that bits below m were lost (the exact value then lies strictly
/// between m × 2^e and (m + 1) × 2^e), to nearest with ties to even. Values
/// below the normal range keep only the bits that a denormal holds (gradual
/// underflow). m must not be 0; with `sticky` set, m must carry more bits than
/// the format keeps.
constexpr RoundedMagnitude round_magnitude(Wide m, int e, bool sticky, const BinaryFormat& format) {
  const int length = bit_length(m);
  const int top_exponent = e + length - 1;
  int lsb_exponent = std::max(top_exponent - (format.precision - 1), format.smallest_lsb_exponent);
  const int shift = lsb_exponent - e;

  Wide kept = 0;
  if (shift <= 0) {
    kept = m << -shift;  // exact: m fits the precision here
  } else if (shift <= length) {
    // shift == length leaves nothing kept and the whole of m as remainder;
    // shift > length puts the value below half the last place, a zero.
    kept = shift == 128 ? 0 : m >> shift;
    const Wide remainder = m - (shift == 128 ? 0 : kept << shift);
    const Wide half = Wide{1} << (shift - 1);
    if (remainder > half || (remainder == half && (sticky || (kept & 1) != 0))) ++kept;
    if ((kept >> format.precision) != 0) {  // carried into a new leading bit
      kept >>= 1;
      ++lsb_exponent;
    }
  }

  RoundedMagnitude rounded;
  rounded.significand = static_cast<std::uint64_t>(kept);
  if (kept == 0) return rounded;
  if ((kept >> (format.precision - 1)) != 0) {
    rounded.biased_exponent = lsb_exponent + (format.precision - 1) + format.bias;
    rounded.overflow = rounded.biased_exponent >= format.infinity_exponent;
  }
  return rounded;
}

/// Rounds the magnitude m × 2^-shift, shift from 1 on, to a whole number,
/// ties to even.
constexpr std::uint64_t round_to_whole(std::uint64_t m, int shift) {
  if (shift > 64) return 0;
  const Wide wide = m;
  std::uint64_t kept = static_cast<std::uint64_t>(wide >> shift);
  const Wide remainder = wide - (Wide{kept} << shift);
  const Wide half = Wide{1} << (shift - 1);
  if (remainder > half || (remainder == half && (kept & 1) != 0)) ++kept;
  return kept;
}

}  // namespace bpm
