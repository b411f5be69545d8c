// The extended arithmetic on the host's x87 unit: each value is a long double
// and stays in the unit's registers from one operation to the next. An
// operation's flags are found from its operands and result, not from the
// unit's status word; a finite result raises nothing, so that test is the
// only cost on the common path.
#pragma once

#if defined(__x86_64__) || defined(__i386__)
#define BPMDELAY_HAS_X87 1

#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>

#include "numbers/engine.hpp"
#include "numbers/extended.hpp"

namespace bpm {

static_assert(std::numeric_limits<long double>::digits == 64,
              "long double must be x87 double-extended with a 64-bit significand");
static_assert(std::numeric_limits<long double>::is_iec559);

struct X87Engine {
  using Value = long double;
  static constexpr const char* kName = "x87";

  static constexpr Value from_bits(Extended x) {
    return std::bit_cast<Value>(Padded{x.significand, x.sign_exponent, {}});
  }
  static Extended to_bits(Value v) {
    Extended x;
    unsigned char bytes[sizeof(Value)];
    std::memcpy(bytes, &v, sizeof v);
    std::memcpy(&x.significand, bytes, 8);
    std::memcpy(&x.sign_exponent, bytes + 8, 2);
    return x;
  }

  [[gnu::always_inline]] static Value from_single(single value) {
    return static_cast<Value>(value);
  }
  [[gnu::always_inline]] static Value from_integer(std::int64_t value) {
    return static_cast<Value>(value);
  }

  [[gnu::always_inline]] static Outcome<Value> multiply(Value x, Value y) {
    const Value product = x * y;
    if (__builtin_isfinite(product)) [[likely]]
      return {product, 0};
    return {product, multiply_flags(x, y, product)};
  }

  [[gnu::always_inline]] static Outcome<Value> divide(Value x, Value y) {
    const Value quotient = x / y;
    if (__builtin_isfinite(quotient)) [[likely]]
      return {quotient, 0};
    return {quotient, divide_flags(x, y, quotient)};
  }

  /// To nearest, ties to even. Below 2^63 in magnitude, adding 2^63 leaves
  /// no bit below the units in a 64-bit significand, so the unit's rounding
  /// of the sum makes the whole number, and taking 2^63 off again is exact:
  /// two additions, far quicker than the unit's round instruction, which
  /// takes the rest (whole numbers already, infinities, NaNs and encodings
  /// the unit does not support). A zero keeps the sign of x.
  [[gnu::always_inline]] static Outcome<Value> round_to_integer(Value x) {
    constexpr Value kTwoTo63 = 9223372036854775808.0L;
    if (x > 0 && x < kTwoTo63) [[likely]]
      return {rounded_below_two_to_63(x), 0};
    if (x < 0 && x > -kTwoTo63) return {-rounded_below_two_to_63(-x), 0};
    if (x == 0) return {x, 0};
    Value whole = x;
    asm("frndint" : "+t"(whole));
    if (__builtin_isfinite(whole)) [[likely]]
      return {whole, 0};
    return {whole, invalid_if_signalling(x)};
  }

  [[gnu::always_inline]] static Outcome<Order> compare(Value x, Value y) {
    if (x < y) return {Order::less, 0};
    if (x > y) return {Order::greater, 0};
    if (x == y) return {Order::equal, 0};
    return {Order::unordered, kFlagInvalid};
  }

  [[gnu::always_inline]] static Outcome<single> to_single(Value x) {
    const single stored = static_cast<single>(x);
    if (__builtin_isfinite(stored)) [[likely]]
      return {stored, 0};
    return {stored, to_single_flags(x, stored)};
  }

  [[gnu::always_inline]] static Outcome<std::int64_t> to_integer(Value x) {
    const Value whole = round_to_integer(x).value;
    constexpr Value kLimit = 9223372036854775808.0L;  // 2^63
    if (!(whole >= -kLimit && whole < kLimit)) {
      return {std::numeric_limits<std::int64_t>::min(), kFlagInvalid};
    }
    // The value is whole already, so the store's rounding changes nothing;
    // a C++ conversion would switch the unit to truncation and back.
    std::int64_t stored;
    asm("fistpll %0" : "=m"(stored) : "t"(whole) : "st");
    return {stored, 0};
  }

  static bool is_zero(Value v) { return v == 0; }
  static bool is_finite(Value v) { return __builtin_isfinite(v); }
  static bool is_negative(Value v) { return __builtin_signbit(v) != 0; }
  static Value absolute(Value v) { return __builtin_fabsl(v); }
  static Value negated(Value v) { return -v; }
  /// The unit splits a value into its exponent and significand itself, a
  /// denormal's true exponent included, without a trip through memory.
  static int binary_exponent(Value v) {
    Value significand, exponent;
    asm("fxtract" : "=t"(significand), "=u"(exponent) : "0"(v));
    asm("" : : "t"(significand));
    std::int32_t whole;
    asm("fistpl %0" : "=m"(whole) : "t"(exponent) : "st");
    return whole;
  }

 private:
  /// A long double's ten bytes and the six that pad it to its size.
  struct Padded {
    std::uint64_t significand;
    std::uint16_t sign_exponent;
    std::uint16_t padding[3];
  };
  static_assert(sizeof(Padded) == sizeof(Value));

  /// The nearest whole number to a magnitude from 0 to 2^63, ties to even.
  [[gnu::always_inline]] static Value rounded_below_two_to_63(Value magnitude) {
    constexpr Value kTwoTo63 = 9223372036854775808.0L;
    Value whole = magnitude + kTwoTo63;
    asm("" : "+t"(whole));  // the sum is rounded, not folded away
    return whole - kTwoTo63;
  }

  static bool signalling(Value v) {
    const Extended x = to_bits(v);
    return is_nan(x) && (x.significand & (std::uint64_t{1} << 62)) == 0;
  }

  // What a result that is not finite raised, kept out of the common path.

  [[gnu::noinline, gnu::cold, gnu::const]] static std::uint8_t invalid_if_signalling(Value x) {
    return signalling(x) ? kFlagInvalid : 0;
  }

  [[gnu::noinline, gnu::cold, gnu::const]] static std::uint8_t multiply_flags(Value x, Value y,
                                                                              Value product) {
    std::uint8_t flags = signalling(x) || signalling(y) ? kFlagInvalid : 0;
    if ((__builtin_isinf(x) && y == 0) || (x == 0 && __builtin_isinf(y))) flags |= kFlagInvalid;
    if (__builtin_isinf(product) && __builtin_isfinite(x) && __builtin_isfinite(y)) {
      flags |= kFlagOverflow;
    }
    return flags;
  }

  [[gnu::noinline, gnu::cold, gnu::const]] static std::uint8_t divide_flags(Value x, Value y,
                                                                            Value quotient) {
    std::uint8_t flags = signalling(x) || signalling(y) ? kFlagInvalid : 0;
    if ((x == 0 && y == 0) || (__builtin_isinf(x) && __builtin_isinf(y))) {
      flags |= kFlagInvalid;
    } else if (y == 0 && __builtin_isfinite(x)) {
      flags |= kFlagZeroDivide;
    } else if (__builtin_isinf(quotient) && __builtin_isfinite(x) && __builtin_isfinite(y)) {
      flags |= kFlagOverflow;
    }
    return flags;
  }

  [[gnu::noinline, gnu::cold, gnu::const]] static std::uint8_t to_single_flags(Value x,
                                                                               single stored) {
    std::uint8_t flags = signalling(x) ? kFlagInvalid : 0;
    if (__builtin_isinf(stored) && __builtin_isfinite(x)) flags |= kFlagOverflow;
    return flags;
  }
};

static_assert(ArithmeticEngine<X87Engine>);

}  // namespace bpm

#endif
