// The emulation's operations on the bits of double-extended values: the
// exact result of the integers, rounded as the x87 unit rounds it.
#include <algorithm>
#include <bit>
#include <cstdint>
#include <limits>

#include "numbers/emulation_engine.hpp"
#include "numbers/exact_rounding.hpp"
#include "numbers/wide_integer.hpp"

namespace bpm {

namespace {

constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;
constexpr std::uint64_t kQuietBit = std::uint64_t{1} << 62;
constexpr std::uint16_t kSignBit = 0x8000;

/// The answer to an invalid operation: the negative quiet NaN with the
/// smallest significand.
constexpr Extended kDefaultNaN{kIntegerBit | kQuietBit, 0xFFFF};

/// How the unit sees an operand. Unnormals, pseudo-infinities and pseudo-NaNs
/// (an exponent other than 0 with the integer bit clear) are not supported
/// encodings: any operation on them is invalid.
enum class Kind : std::uint8_t { zero, finite, infinity, nan, unsupported };

/// An operand taken apart: a finite value is significand × 2^exponent.
struct Parts {
  Kind kind;
  bool negative;
  std::uint64_t significand;
  int exponent;
};

Parts parts_of(Extended x) {
  const int biased = biased_exponent(x);
  const bool negative = is_negative(x);
  const bool integer_bit = (x.significand & kIntegerBit) != 0;
  if (biased == kExtendedMaxExponent) {
    if (!integer_bit) return {Kind::unsupported, negative, x.significand, 0};
    return {(x.significand << 1) == 0 ? Kind::infinity : Kind::nan, negative, x.significand, 0};
  }
  if (biased == 0) {
    // Denormals, and pseudo-denormals with the integer bit set, both weigh
    // their last bit 2^-16445.
    if (x.significand == 0) return {Kind::zero, negative, 0, 0};
    return {Kind::finite, negative, x.significand, kExtendedFormat.smallest_lsb_exponent};
  }
  if (!integer_bit) return {Kind::unsupported, negative, x.significand, 0};
  return {Kind::finite, negative, x.significand, biased - kExtendedBias - 63};
}

std::uint16_t sign_bits(bool negative) {
  return negative ? kSignBit : 0;
}

Extended signed_zero(bool negative) {
  return {0, sign_bits(negative)};
}

Extended signed_infinity(bool negative) {
  return {kIntegerBit, static_cast<std::uint16_t>(sign_bits(negative) | kExtendedMaxExponent)};
}

/// The extended value nearest to ±(m × 2^e, plus a little when sticky), with
/// the overflow flag when it lies beyond the largest finite value.
Outcome<Extended> rounded_extended(bool negative, Wide m, int e, bool sticky = false) {
  if (m == 0) return {signed_zero(negative), 0};
  const RoundedMagnitude r = round_magnitude(m, e, sticky, kExtendedFormat);
  if (r.overflow) return {signed_infinity(negative), kFlagOverflow};
  return {{r.significand, static_cast<std::uint16_t>(sign_bits(negative) | r.biased_exponent)}, 0};
}

bool is_signalling(const Parts& p) {
  return p.kind == Kind::nan && (p.significand & kQuietBit) == 0;
}

std::uint8_t invalid_if(bool condition) {
  return condition ? std::uint8_t{kFlagInvalid} : std::uint8_t{0};
}

Extended quieted(Extended x) {
  return {x.significand | kQuietBit, x.sign_exponent};
}

/// The result of an operation with a NaN among its operands: a quiet NaN is
/// preferred to a signalling one; of two of the same kind, the larger
/// significand wins (compared quiet), and of two equal ones the positive.
/// A signalling operand raises the invalid operation.
Outcome<Extended> propagated_nan(Extended a, const Parts& pa, Extended b, const Parts& pb) {
  const std::uint8_t flags = invalid_if(is_signalling(pa) || is_signalling(pb));
  if (pa.kind != Kind::nan) return {quieted(b), flags};
  if (pb.kind != Kind::nan) return {quieted(a), flags};
  if (is_signalling(pa) != is_signalling(pb)) return {quieted(is_signalling(pa) ? b : a), flags};
  const Extended qa = quieted(a), qb = quieted(b);
  if (qa.significand != qb.significand) return {qa.significand > qb.significand ? qa : qb, flags};
  return {qa.sign_exponent < qb.sign_exponent ? qa : qb, flags};
}

Outcome<Extended> invalid() {
  return {kDefaultNaN, kFlagInvalid};
}

/// Moves the leading one of a finite significand to bit 63.
void normalise(Parts& p) {
  const int shift = std::countl_zero(p.significand);
  p.significand <<= shift;
  p.exponent -= shift;
}

/// An exactly representable magnitude m × 2^e with its sign.
Extended exact_extended(bool negative, std::uint64_t m, int e) {
  return rounded_extended(negative, m, e).value;
}

}  // namespace

Extended EmulationEngine::from_single(single value) {
  const auto bits = std::bit_cast<std::uint32_t>(value);
  const bool negative = (bits >> 31) != 0;
  const int biased = static_cast<int>((bits >> 23) & 0xFF);
  const std::uint32_t fraction = bits & 0x7FFFFF;
  if (biased == 0xFF) {
    if (fraction == 0) return signed_infinity(negative);
    // A signalling NaN is made quiet by the load.
    return {kIntegerBit | kQuietBit | (std::uint64_t{fraction} << 40),
            static_cast<std::uint16_t>(sign_bits(negative) | kExtendedMaxExponent)};
  }
  if (biased == 0) return exact_extended(negative, fraction, kSingleFormat.smallest_lsb_exponent);
  return exact_extended(negative, fraction | 0x800000, biased - kSingleFormat.bias - 23);
}

Extended EmulationEngine::from_integer(std::int64_t value) {
  const bool negative = value < 0;
  const std::uint64_t magnitude =
      negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  return exact_extended(negative, magnitude, 0);
}

Outcome<Extended> EmulationEngine::multiply(Extended a, Extended b) {
  const Parts pa = parts_of(a), pb = parts_of(b);
  if (pa.kind == Kind::unsupported || pb.kind == Kind::unsupported) return invalid();
  if (pa.kind == Kind::nan || pb.kind == Kind::nan) return propagated_nan(a, pa, b, pb);
  const bool negative = pa.negative != pb.negative;
  if (pa.kind == Kind::infinity || pb.kind == Kind::infinity) {
    if (pa.kind == Kind::zero || pb.kind == Kind::zero) return invalid();
    return {signed_infinity(negative), 0};
  }
  if (pa.kind == Kind::zero || pb.kind == Kind::zero) return {signed_zero(negative), 0};
  return rounded_extended(negative, Wide{pa.significand} * pb.significand,
                          pa.exponent + pb.exponent);
}

Outcome<Extended> EmulationEngine::divide(Extended dividend, Extended divisor) {
  Parts pa = parts_of(dividend), pb = parts_of(divisor);
  if (pa.kind == Kind::unsupported || pb.kind == Kind::unsupported) return invalid();
  if (pa.kind == Kind::nan || pb.kind == Kind::nan) {
    return propagated_nan(dividend, pa, divisor, pb);
  }
  const bool negative = pa.negative != pb.negative;
  if (pa.kind == Kind::infinity) {
    if (pb.kind == Kind::infinity) return invalid();
    return {signed_infinity(negative), 0};
  }
  if (pb.kind == Kind::infinity) return {signed_zero(negative), 0};
  if (pb.kind == Kind::zero) {
    if (pa.kind == Kind::zero) return invalid();
    return {signed_infinity(negative), kFlagZeroDivide};
  }
  if (pa.kind == Kind::zero) return {signed_zero(negative), 0};

  // With both leading ones at bit 63 the quotient of the dividend shifted
  // by 64 has 64 or 65 bits; one more bit from the remainder and the
  // remainder's sign of life as the sticky bit decide the rounding.
  normalise(pa);
  normalise(pb);
  const Wide numerator = Wide{pa.significand} << 64;
  const Wide quotient = numerator / pb.significand;
  Wide remainder = (numerator % pb.significand) << 1;
  Wide m = quotient << 1;
  if (remainder >= pb.significand) {
    remainder -= pb.significand;
    m |= 1;
  }
  return rounded_extended(negative, m, pa.exponent - pb.exponent - 65, remainder != 0);
}

Outcome<Extended> EmulationEngine::round_to_integer(Extended x) {
  const Parts p = parts_of(x);
  switch (p.kind) {
    case Kind::unsupported:
      return invalid();
    case Kind::nan:
      return {quieted(x), invalid_if(is_signalling(p))};
    case Kind::zero:
    case Kind::infinity:
      return {x, 0};
    case Kind::finite:
      break;
  }
  if (p.exponent >= 0) return {x, 0};  // no bits below the units
  const std::uint64_t whole = round_to_whole(p.significand, -p.exponent);
  return {exact_extended(p.negative, whole, 0), 0};
}

Outcome<Order> EmulationEngine::compare(Extended a, Extended b) {
  const Parts pa = parts_of(a), pb = parts_of(b);
  const auto unordered = [](Kind kind) { return kind == Kind::nan || kind == Kind::unsupported; };
  if (unordered(pa.kind) || unordered(pb.kind)) return {Order::unordered, kFlagInvalid};
  if (pa.kind == Kind::zero && pb.kind == Kind::zero) return {Order::equal, 0};
  const bool negative_a = pa.negative && pa.kind != Kind::zero;
  const bool negative_b = pb.negative && pb.kind != Kind::zero;
  if (negative_a != negative_b) return {negative_a ? Order::less : Order::greater, 0};
  // Magnitudes order as (exponent, significand), a denormal counted at the
  // exponent 1 that it shares with the smallest normals.
  const auto exponent = [](Extended x) { return std::max(biased_exponent(x), std::uint16_t{1}); };
  if (exponent(a) == exponent(b) && a.significand == b.significand) return {Order::equal, 0};
  const bool smaller =
      exponent(a) != exponent(b) ? exponent(a) < exponent(b) : a.significand < b.significand;
  return {smaller != negative_a ? Order::less : Order::greater, 0};
}

Outcome<single> EmulationEngine::to_single(Extended x) {
  const Parts p = parts_of(x);
  const std::uint32_t sign = p.negative ? 0x80000000u : 0;
  switch (p.kind) {
    case Kind::unsupported:
      return {std::bit_cast<single>(0xFFC00000u), kFlagInvalid};
    case Kind::nan: {
      // The NaN keeps its sign and the top of its fraction, made quiet.
      const auto fraction = static_cast<std::uint32_t>(p.significand >> 40) & 0x7FFFFF;
      return {std::bit_cast<single>(sign | 0x7FC00000u | fraction), invalid_if(is_signalling(p))};
    }
    case Kind::infinity:
      return {std::bit_cast<single>(sign | 0x7F800000u), 0};
    case Kind::zero:
      return {std::bit_cast<single>(sign), 0};
    case Kind::finite:
      break;
  }
  const RoundedMagnitude r = round_magnitude(p.significand, p.exponent, false, kSingleFormat);
  if (r.overflow) return {std::bit_cast<single>(sign | 0x7F800000u), kFlagOverflow};
  const auto fraction = static_cast<std::uint32_t>(r.significand) & 0x7FFFFF;
  const auto exponent = static_cast<std::uint32_t>(r.biased_exponent) << 23;
  return {std::bit_cast<single>(sign | exponent | fraction), 0};
}

Outcome<std::int64_t> EmulationEngine::to_integer(Extended x) {
  constexpr Outcome<std::int64_t> kIndefinite{std::numeric_limits<std::int64_t>::min(),
                                              kFlagInvalid};
  const Parts p = parts_of(x);
  if (p.kind == Kind::zero) return {0, 0};
  if (p.kind != Kind::finite) return kIndefinite;
  // A normal significand with exponent 0 or more is at least 2^63: only
  // -2^63 itself fits.
  if (p.exponent > 0) return kIndefinite;
  const std::uint64_t magnitude =
      p.exponent == 0 ? p.significand : round_to_whole(p.significand, -p.exponent);
  constexpr std::uint64_t kLimit = std::uint64_t{1} << 63;
  if (magnitude > kLimit || (magnitude == kLimit && !p.negative)) return kIndefinite;
  const auto value =
      p.negative ? static_cast<std::int64_t>(0 - magnitude) : static_cast<std::int64_t>(magnitude);
  return {value, 0};
}

}  // namespace bpm
