// The x87 unit itself, driven instruction by instruction, as the reference
// for the software engine: each operation clears the exception flags, runs
// the one instruction on the operands and reads the status word, under the
// host's control word (64-bit precision, to nearest, every exception masked).
#pragma once

#include <cstdint>

#include "numbers/engine.hpp"
#include "numbers/extended.hpp"

#if defined(__x86_64__) || defined(__i386__)
// Defined as 1 or 0 in the two branches, so test it with #if; #ifdef would hold on every host. The
// x87 functions exist only where it is 1.
#define BPMDELAY_HAS_X87 1

namespace bpm::test {

/// An operand in the unit's ten-byte memory layout.
struct alignas(16) TenBytes {
  // The order of the fields is the layout itself: fldt and fstpt move ten bytes, the significand
  // in the first eight and the sign with the exponent in the next two.
  std::uint64_t significand;
  std::uint16_t sign_exponent;
  // Fills the struct to its 16-byte alignment; the unit neither reads nor writes these bytes.
  std::uint8_t padding[6];
};

inline TenBytes ten_bytes(Extended x) {
  return {x.significand, x.sign_exponent, {}};
}
inline Extended extended_of(const TenBytes& t) {
  return {t.significand, t.sign_exponent};
}

/// The exception flags of interest in a status word.
inline std::uint8_t flags_of(std::uint16_t status) {
  // Drops the condition codes, the stack top and the other exception flags, such as inexact. The
  // narrowing loses nothing, since the unit keeps its exception flags in the low byte.
  return static_cast<std::uint8_t>(status & (kFlagInvalid | kFlagZeroDivide | kFlagOverflow));
}

// b is loaded first so that a ends on top. The flags are cleared after the loads and read before
// the result is stored, so they belong to the multiplication alone. The last fstp drops b:
// whatever is pushed must be popped, or the register stack would fill up over repeated calls.
inline Outcome<Extended> x87_multiply(Extended a, Extended b) {
  const TenBytes ta = ten_bytes(a), tb = ten_bytes(b);
  TenBytes result{};
  std::uint16_t status = 0;
  asm volatile(
      "fldt %[b]\n\t"
      "fldt %[a]\n\t"
      "fnclex\n\t"
      "fmul %%st(1), %%st\n\t"
      "fnstsw %[s]\n\t"
      "fstpt %[r]\n\t"
      "fstp %%st(0)"
      : [r] "=m"(result), [s] "=m"(status)
      : [a] "m"(ta), [b] "m"(tb));
  return {extended_of(result), flags_of(status)};
}

// Here the load order decides the result, as a must be on top to be the dividend. With exceptions
// masked, 1 / 0 does not trap: it stores an infinity and sets the zero-divide flag.
inline Outcome<Extended> x87_divide(Extended a, Extended b) {
  const TenBytes ta = ten_bytes(a), tb = ten_bytes(b);
  TenBytes result{};
  std::uint16_t status = 0;
  asm volatile(
      "fldt %[b]\n\t"
      "fldt %[a]\n\t"
      "fnclex\n\t"
      "fdiv %%st(1), %%st\n\t"  // st(0) = st(0) / st(1) = a / b
      "fnstsw %[s]\n\t"
      "fstpt %[r]\n\t"
      "fstp %%st(0)"
      : [r] "=m"(result), [s] "=m"(status)
      : [a] "m"(ta), [b] "m"(tb));
  return {extended_of(result), flags_of(status)};
}

// The instruction rounds by the control word's mode, so to nearest means ties to even: 2.5 gives 2
// and 3.5 gives 4.
inline Outcome<Extended> x87_round_to_integer(Extended a) {
  const TenBytes ta = ten_bytes(a);
  TenBytes result{};
  std::uint16_t status = 0;
  asm volatile(
      "fldt %[a]\n\t"
      "fnclex\n\t"
      "frndint\n\t"
      "fnstsw %[s]\n\t"
      "fstpt %[r]"
      : [r] "=m"(result), [s] "=m"(status)
      : [a] "m"(ta));
  return {extended_of(result), flags_of(status)};
}

// fcompp pops both operands, so no clean-up follows. It raises invalid for quiet NaNs as well as
// signalling ones, and the answer comes back in the status word.
inline Outcome<Order> x87_compare(Extended a, Extended b) {
  const TenBytes ta = ten_bytes(a), tb = ten_bytes(b);
  std::uint16_t status = 0;
  asm volatile(
      "fldt %[b]\n\t"
      "fldt %[a]\n\t"
      "fnclex\n\t"
      "fcompp\n\t"  // compares st(0) = a with st(1) = b
      "fnstsw %[s]"
      : [s] "=m"(status)
      : [a] "m"(ta), [b] "m"(tb));
  // None of the three bits set means a > b, which is the initial value and the default case. An
  // unordered pair sets all three, so the bits must be compared together: testing C0 alone would
  // take a NaN for less.
  constexpr std::uint16_t kC0 = 0x0100, kC2 = 0x0400, kC3 = 0x4000;
  Order order = Order::greater;
  switch (status & (kC0 | kC2 | kC3)) {
    case kC0:
      order = Order::less;
      break;
    case kC3:
      order = Order::equal;
      break;
    case kC0 | kC2 | kC3:
      order = Order::unordered;
      break;
    default:
      break;
  }
  return {order, flags_of(status)};
}

// The store itself does the rounding to single, so the status is read after it, not before as in
// the arithmetic above; an overflow of the single range appears only then.
inline Outcome<std::uint32_t> x87_store_single(Extended a) {
  const TenBytes ta = ten_bytes(a);
  std::uint32_t result = 0;
  std::uint16_t status = 0;
  asm volatile(
      "fldt %[a]\n\t"
      "fnclex\n\t"
      "fstps %[r]\n\t"
      "fnstsw %[s]"
      : [r] "=m"(result), [s] "=m"(status)
      : [a] "m"(ta));
  return {result, flags_of(status)};
}

// Rounds by the current mode while storing. A value out of range, such as 2^63, sets invalid and
// stores the lowest 64-bit integer.
inline Outcome<std::int64_t> x87_store_integer(Extended a) {
  const TenBytes ta = ten_bytes(a);
  std::int64_t result = 0;
  std::uint16_t status = 0;
  asm volatile(
      "fldt %[a]\n\t"
      "fnclex\n\t"
      "fistpll %[r]\n\t"
      "fnstsw %[s]"
      : [r] "=m"(result), [s] "=m"(status)
      : [a] "m"(ta));
  return {result, flags_of(status)};
}

// Widening is exact for numbers, denormals included, but a signalling NaN comes back quiet. No
// flags are returned; any that the load raises stay in the unit until the next operation clears
// them.
inline Extended x87_load_single(std::uint32_t bits) {
  TenBytes result{};
  asm volatile(
      "flds %[a]\n\t"
      "fstpt %[r]"
      : [r] "=m"(result)
      : [a] "m"(bits));
  return extended_of(result);
}

// Exact for each 64-bit integer, because the significand also has 64 bits.
inline Extended x87_load_integer(std::int64_t value) {
  TenBytes result{};
  asm volatile(
      "fildll %[a]\n\t"
      "fstpt %[r]"
      : [r] "=m"(result)
      : [a] "m"(value));
  return extended_of(result);
}

}  // namespace bpm::test

#else
#define BPMDELAY_HAS_X87 0
#endif
