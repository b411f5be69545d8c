// The extended arithmetic on the host's x87 unit, through long double.
#include <cmath>
#include <cstring>
#include <limits>

#include "numbers/engine.hpp"

namespace bpm {

#if defined(__x86_64__) || defined(__i386__)

// The byte copies below rely on this layout: eight bytes of significand with its explicit integer
// bit, then two bytes of sign and exponent.
static_assert(std::numeric_limits<long double>::digits == 64,
              "long double must be x87 double-extended with a 64-bit significand");
static_assert(std::numeric_limits<long double>::is_iec559);

namespace {

long double to_native(Extended x) {
  // A long double takes more than the ten bytes that carry the value, so the padding is zeroed
  // first.
  unsigned char bytes[sizeof(long double)] = {};
  std::memcpy(bytes, &x.significand, 8);
  std::memcpy(bytes + 8, &x.sign_exponent, 2);
  long double value;
  std::memcpy(&value, bytes, sizeof value);
  return value;
}

Extended from_native(long double value) {
  unsigned char bytes[sizeof(long double)];
  std::memcpy(bytes, &value, sizeof value);
  Extended x;
  std::memcpy(&x.significand, bytes, 8);
  std::memcpy(&x.sign_exponent, bytes + 8, 2);
  return x;
}

// Bit 62 is the quiet bit: a NaN with significand 0x8000000000000001 signals, one with
// 0xC000000000000000 does not.
bool is_signalling(Extended x) {
  return is_nan(x) && (x.significand & (std::uint64_t{1} << 62)) == 0;
}

// Flags are worked out from operands and results; the unit's status word is not read. A quiet NaN
// adds no flag here.
std::uint8_t signalling_operands(Extended a, Extended b) {
  return is_signalling(a) || is_signalling(b) ? kFlagInvalid : 0;
}

class NativeEngine final : public Engine {
 public:
  Extended from_single(single value) const override {
    return from_native(static_cast<long double>(value));
  }
  Extended from_integer(std::int64_t value) const override {
    return from_native(static_cast<long double>(value));
  }

  Outcome<Extended> multiply(Extended a, Extended b) const override {
    const long double x = to_native(a), y = to_native(b);
    const long double product = x * y;
    std::uint8_t flags = signalling_operands(a, b);
    if ((std::isinf(x) && y == 0) || (x == 0 && std::isinf(y))) flags |= kFlagInvalid;
    // Infinity from two finite operands can only be overflow; infinity times 2 is exact and raises
    // nothing.
    if (std::isinf(product) && std::isfinite(x) && std::isfinite(y)) flags |= kFlagOverflow;
    return {from_native(product), flags};
  }

  Outcome<Extended> divide(Extended dividend, Extended divisor) const override {
    const long double x = to_native(dividend), y = to_native(divisor);
    const long double quotient = x / y;
    std::uint8_t flags = signalling_operands(dividend, divisor);
    // Tested before the zero divisor, so that 0/0 reports invalid and not a division by zero.
    if ((x == 0 && y == 0) || (std::isinf(x) && std::isinf(y))) {
      flags |= kFlagInvalid;
    } else if (y == 0 && std::isfinite(x)) {
      // Infinity divided by zero is an exact infinity and gets no flag.
      flags |= kFlagZeroDivide;
    } else if (std::isinf(quotient) && std::isfinite(x) && std::isfinite(y)) {
      flags |= kFlagOverflow;
    }
    return {from_native(quotient), flags};
  }

  // Rounds in the current rounding mode, by default ties to even: 2.5 gives 2 and 3.5 gives 4.
  Outcome<Extended> round_to_integer(Extended x) const override {
    return {from_native(std::nearbyint(to_native(x))), signalling_operands(x, x)};
  }

  Outcome<Order> compare(Extended a, Extended b) const override {
    const long double x = to_native(a), y = to_native(b);
    // Unlike in multiply and divide, a quiet NaN raises invalid here too.
    if (std::isnan(x) || std::isnan(y)) return {Order::unordered, kFlagInvalid};
    if (x < y) return {Order::less, 0};
    if (x > y) return {Order::greater, 0};
    return {Order::equal, 0};
  }

  Outcome<single> to_single(Extended x) const override {
    const long double value = to_native(x);
    const single stored = static_cast<single>(value);
    std::uint8_t flags = signalling_operands(x, x);
    if (std::isinf(stored) && std::isfinite(value)) flags |= kFlagOverflow;
    return {stored, flags};
  }

  Outcome<std::int64_t> to_integer(Extended x) const override {
    const long double whole = std::nearbyint(to_native(x));
    constexpr long double kLimit = 9223372036854775808.0L;  // 2^63
    // The upper bound is exclusive because the largest result is 2^63 - 1, while -2^63 itself
    // fits. The negated test also catches NaN, which fails both comparisons.
    if (!(whole >= -kLimit && whole < kLimit)) {
      // -2^63 is also a valid result, so only the flag tells the two apart.
      return {std::numeric_limits<std::int64_t>::min(), kFlagInvalid};
    }
    return {static_cast<std::int64_t>(whole), 0};
  }

  const char* name() const override { return "x87"; }
};

}  // namespace

const Engine* native_engine() {
  // One stateless instance, built on the first call and shared; callers must not delete it.
  static const NativeEngine engine;
  return &engine;
}

#else

// Other hosts have no such unit, so callers must test for null.
const Engine* native_engine() {
  return nullptr;
}

#endif

}  // namespace bpm
