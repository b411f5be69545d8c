// The form's delay arithmetic: worked examples to the bit, every whole
// tempo, and the range check of the stored value.
#include "delays/delay_arithmetic.hpp"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>
#include <string>

#include "numbers/arithmetic.hpp"
#include "numbers/number_reading.hpp"
#include "tests/numbers/bit_arithmetic.hpp"

namespace bpm {
namespace {

// Comparing patterns catches a difference in the last bit and tells negative zero from zero, which
// == treats as equal.
std::uint32_t bits(single value) {
  return std::bit_cast<std::uint32_t>(value);
}
single from_bits(std::uint32_t pattern) {
  return std::bit_cast<single>(pattern);
}

class DelayArithmetic : public ::testing::Test {
 protected:
  // Starts from fresh variables on each call, so no result can be left over from an earlier tempo.
  DelayVariables computed(single bpm) {
    DelayVariables v;
    v.bpm = bpm;
    compute_delays(test_arithmetic(), v);
    return v;
  }
};

struct WorkedExample {
  single bpm;
  // The tempo divided by 60, as the pattern of the stored single: 120 gives 0x40000000, which is
  // 2.
  std::uint32_t beats_per_second;
  // The length of a beat in milliseconds before rounding, again as a pattern.
  std::uint32_t beat_ms;
  std::array<single, 5> rounded;
};

TEST_F(DelayArithmetic, WorkedExamplesMatchToTheBit) {
  // Halves go to the even number: at 120, the 1/32 note's 62.5 becomes 62. At 64 the exact beat is
  // 937.5, but the stored pattern lies one step below it, so the result is 937 and not 938.
  const WorkedExample examples[] = {
      {1, 0x3C888889, 0x476A5FFF, {60000, 30000, 15000, 7500, 3750}},
      {7, 0x3DEEEEEF, 0x4605EDB7, {8571, 4286, 2143, 1071, 536}},
      {12, 0x3E4CCCCD, 0x459C4000, {5000, 2500, 1250, 625, 312}},
      {60, 0x3F800000, 0x447A0000, {1000, 500, 250, 125, 62}},
      {64, 0x3F888889, 0x446A5FFF, {937, 469, 234, 117, 59}},
      {100.5f, 0x3FD66666, 0x441540F5, {597, 299, 149, 75, 37}},
      {120, 0x40000000, 0x43FA0000, {500, 250, 125, 62, 31}},
      {1000, 0x41855555, 0x42700001, {60, 30, 15, 8, 4}},
      {2500, 0x4226AAAB, 0x41C00000, {24, 12, 6, 3, 2}},
      {7500, 0x42FA0000, 0x41000000, {8, 4, 2, 1, 0}},
      {32764, 0x44088444, 0x3FEA6754, {2, 1, 0, 0, 0}},
  };
  for (const WorkedExample& example : examples) {
    SCOPED_TRACE("bpm " + std::to_string(example.bpm));
    const DelayVariables v = computed(example.bpm);
    EXPECT_EQ(bits(v.beats_per_second), example.beats_per_second);
    EXPECT_EQ(bits(v.beat_ms), example.beat_ms);
    // A quarter note is one beat, so both must hold the same bits.
    EXPECT_EQ(bits(v.delay_4), bits(v.beat_ms));
    const std::array<single, 5> rounded = {v.delay_4_rounded, v.delay_8_rounded, v.delay_16_rounded,
                                           v.delay_32_rounded, v.delay_64_rounded};
    EXPECT_EQ(rounded, example.rounded);
  }
}

/// 60000 / divisor rounded to the nearest whole number, ties to even, exactly.
std::int64_t exact_rounded(std::int64_t divisor) {
  // Doubling the remainder finds a half without fractions. Divisor 960 gives 62, remainder 480: a
  // tie, and the even 62 stays. Divisor 8000 gives 7, remainder 4000: a tie that goes up to 8.
  const std::int64_t quotient = 60000 / divisor, twice_remainder = 2 * (60000 % divisor);
  if (twice_remainder > divisor || (twice_remainder == divisor && quotient % 2 == 1)) {
    return quotient + 1;
  }
  return quotient;
}

TEST_F(DelayArithmetic, EveryWholeTempoMatchesTheExactQuotientButTheStoredOnes937) {
  // The stored intermediates show only where a note lasts exactly 937.5 ms:
  // 60000 / (tempo x note) = 937.5 for tempo x note = 64.
  for (int bpm = 1; bpm <= 32764; ++bpm) {
    const DelayVariables v = computed(static_cast<single>(bpm));
    const std::array<single, 5> rounded = {v.delay_4_rounded, v.delay_8_rounded, v.delay_16_rounded,
                                           v.delay_32_rounded, v.delay_64_rounded};
    // How many of each note fill a beat, in the same order as the rounded delays, from 1/4 to
    // 1/64.
    const int notes[] = {1, 2, 4, 8, 16};
    for (std::size_t i = 0; i < 5; ++i) {
      const std::int64_t divisor = std::int64_t{bpm} * notes[i];
      // The product is 64 at tempos 64, 32, 16, 8 and 4, each with a different note. Exact
      // rounding would give 938 there.
      const std::int64_t expected = divisor == 64 ? 937 : exact_rounded(divisor);
      ASSERT_EQ(rounded[i], static_cast<single>(expected))
          << "bpm " << bpm << ", note 1/" << 4 * notes[i];
    }
  }
}

TEST_F(DelayArithmetic, RangeCheckJudgesTheStoredValue) {
  struct Case {
    const char* what;
    single bpm;
    bool accepted;
  };
  // The patterns are the singles next to the two limits, so a limit shifted by even one step would
  // fail.
  const Case cases[] = {
      {"largest single below 1", from_bits(0x3F7FFFFF), false},
      {"1", 1.0f, true},
      {"32764", 32764.0f, true},
      {"smallest single above 32764", from_bits(0x46FFF801), false},
      {"negative zero", -0.0f, false},
      {"zero", 0.0f, false},
      {"32764.5", 32764.5f, false},
      {"0.5", 0.5f, false},
      {"120.5", 120.5f, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(tempo_in_range(test_arithmetic(), c.bpm), c.accepted) << c.what;
}

TEST_F(DelayArithmetic, TypedTempoIsJudgedAfterRoundingToSingle) {
  struct Case {
    std::string typed;
    std::uint32_t stored;
    bool accepted;
  };
  // Near 32764 singles lie 1/512 apart, about 0.00195, so the halfway point is about 0.00098 above
  // it. 32764.001 rounds up and out of range, while 32764.0009 rounds back to 32764. Likewise
  // 0.99999999 is nearer to 1 than to the single below it.
  const Case cases[] = {
      {"0.99999999", 0x3F800000, true},
      {"32764.001", 0x46FFF801, false},
      {"32764.0009", 0x46FFF800, true},
  };
  for (const Case& c : cases) {
    const ParsedNumber parsed = parse_number(test_arithmetic().engine,
                                             reinterpret_cast<const std::uint8_t*>(c.typed.data()),
                                             static_cast<std::uint16_t>(c.typed.size()));
    single bpm = 0;
    ASSERT_TRUE(store(bpm, parsed.value));
    // Checked before the range, so a failure shows whether the rounding or the judgement went
    // wrong.
    EXPECT_EQ(bits(bpm), c.stored) << c.typed;
    EXPECT_EQ(tempo_in_range(test_arithmetic(), bpm), c.accepted) << c.typed;
  }
}

}  // namespace
}  // namespace bpm
