// Operands for the engine tests: random values drawn from the classes where
// arithmetic goes wrong (denormals, the edges of the single and extended
// ranges, ties, short significands, NaNs) and a table of fixed edge values.
#pragma once

#include <bit>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "numbers/extended.hpp"

// The long runs build the same tests with far more cases.
#ifndef BPMDELAY_RANDOM_CASES
#define BPMDELAY_RANDOM_CASES 200000
#endif

namespace bpm::test {

/// How many random operands each random test draws.
inline constexpr int kRandomCases = BPMDELAY_RANDOM_CASES;

inline constexpr std::uint64_t kTopBit = std::uint64_t{1} << 63;

/// The biased extended exponent of 2^e.
constexpr std::uint16_t biased(int e) {
  return static_cast<std::uint16_t>(e + kExtendedBias);
}

/// A readable form of the bits, for failure messages.
inline std::string hex(Extended x) {
  static const char* digits = "0123456789ABCDEF";
  std::string text;
  for (int shift = 12; shift >= 0; shift -= 4) text += digits[(x.sign_exponent >> shift) & 0xF];
  text += ':';
  for (int shift = 60; shift >= 0; shift -= 4) text += digits[(x.significand >> shift) & 0xF];
  return text;
}

class OperandSource {
 public:
  explicit OperandSource(std::uint64_t seed) : random_(seed) {}

  std::uint64_t bits() { return random_(); }
  int between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
  bool coin() { return (random_() & 1) != 0; }

  /// A normal significand whose bits below the top `kept` are all zero.
  std::uint64_t short_significand(int kept) {
    const std::uint64_t top = kTopBit | bits() >> 1;
    return kept >= 64 ? top : top & ~(~std::uint64_t{0} >> kept);
  }

  /// A random operand; `encodings` adds the unsupported encodings that only
  /// the unit itself can answer for.
  Extended operand(bool encodings = false) {
    const std::uint16_t sign = coin() ? 0x8000 : 0;
    const auto with_sign = [sign](std::uint64_t significand, int biased_exponent) {
      return Extended{significand, static_cast<std::uint16_t>(sign | biased_exponent)};
    };
    switch (between(0, encodings ? 13 : 11)) {
      case 0:  // anywhere in the range
        return with_sign(kTopBit | bits(), between(1, 0x7FFE));
      case 1:  // the program's own magnitudes
        return with_sign(kTopBit | bits(), biased(between(-40, 40)));
      case 2:  // short significands make exact products and ties
        return with_sign(short_significand(between(1, 40)), biased(between(-20, 80)));
      case 3: {  // denormals of every length, long and short significands
        const std::uint64_t s = coin() ? kTopBit | bits() : short_significand(between(1, 40));
        return with_sign(s >> between(1, 63), 0);
      }
      case 4:  // just above the denormals
        return with_sign(kTopBit | bits() >> between(0, 63), between(1, 70));
      case 5:  // near the top of the extended range
        return with_sign(~(bits() >> between(0, 63)) | kTopBit, between(0x7FC0, 0x7FFE));
      case 6:  // near the largest single and its rounding point
        return with_sign(0xFFFFFF0000000000u + (bits() >> between(24, 63)) - (bits() >> 40),
                         biased(127));
      case 7:  // around the smallest singles, normal and denormal
        return with_sign(short_significand(between(20, 64)), biased(between(-152, -124)));
      case 8:  // halves at the single's last bit and at the units
        return with_sign(kTopBit | (bits() & 0x7FFFFF0000000000u) | (std::uint64_t{1} << 39),
                         biased(between(-130, 130)));
      case 9: {  // whole numbers and halves
        const int e = between(0, 62);
        return with_sign(short_significand(e + 2), biased(e));
      }
      case 10:  // zeros and infinities
        return coin() ? with_sign(0, 0) : with_sign(kTopBit, 0x7FFF);
      case 11: {  // NaNs, quiet and signalling, with payloads short and long
        std::uint64_t s = kTopBit | (coin() ? bits() : bits() & 0xC000000000000003u);
        if ((s << 1) == 0) s |= 1;
        return with_sign(s, 0x7FFF);
      }
      case 12:  // unnormals and pseudo-denormals
        if (coin()) return with_sign(bits() >> between(1, 63), between(1, 0x7FFE));
        return with_sign(kTopBit | bits(), 0);
      default:  // pseudo-infinities and pseudo-NaNs
        return with_sign(bits() >> between(1, 63), 0x7FFF);
    }
  }

  /// A random single, its exponent spread evenly over the whole range.
  std::uint32_t single_bits() {
    const std::uint32_t sign = coin() ? 0x80000000u : 0;
    const auto exponent = static_cast<std::uint32_t>(between(0, 254)) << 23;
    return sign | exponent | (static_cast<std::uint32_t>(bits()) & 0x7FFFFF);
  }

 private:
  std::mt19937_64 random_;
};

/// Fixed operands at the edges: zeros, the smallest and largest denormals
/// and normals, ones, halves, single boundaries, infinities and NaNs.
inline std::vector<Extended> edge_operands() {
  std::vector<Extended> values = {
      {0, 0},
      {1, 0},
      {kTopBit - 1, 0},
      {kTopBit, 1},
      {~std::uint64_t{0}, 1},
      {kTopBit, biased(0)},
      {kTopBit | 1, biased(0)},
      {~std::uint64_t{0}, biased(0)},
      {kTopBit, biased(-1)},
      {0xC000000000000000u, biased(0)},     // 1.5
      {0xA000000000000000u, biased(1)},     // 2.5
      {0xFFFFFF0000000000u, biased(127)},   // largest single
      {0xFFFFFF7FFFFFFFFFu, biased(127)},   // just below its rounding point
      {0xFFFFFF8000000000u, biased(127)},   // its rounding point: overflows
      {kTopBit, biased(-126)},              // smallest normal single
      {kTopBit, biased(-149)},              // smallest denormal single
      {kTopBit, biased(-150)},              // half of it: rounds to zero
      {kTopBit | 1, biased(-150)},          // just above half: rounds up
      {0xC000000000000000u, biased(-150)},  // 1.5 of a half
      {kTopBit, biased(62)},                // 2^62
      {~std::uint64_t{0}, biased(62)},      // 2^63 - 0.5
      {kTopBit, biased(63)},                // 2^63
      {~std::uint64_t{0}, 0x7FFE},          // largest extended
      {kTopBit, 0x7FFE},
      {kTopBit, 0x7FFF},              // infinity
      {0xC000000000000000u, 0x7FFF},  // quiet NaN
      {0xC000000000000001u, 0x7FFF},  // quiet NaN, payload
      {0x8000000000000001u, 0x7FFF},  // signalling NaN
      {0xBFFFFFFFFFFFFFFFu, 0x7FFF},  // signalling NaN, long payload
  };
  const std::size_t count = values.size();
  for (std::size_t i = 0; i < count; ++i) values.push_back(negated(values[i]));
  return values;
}

}  // namespace bpm::test
