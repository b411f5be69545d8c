// The software engine against fixed answers (on every host), against the x87
// unit instruction by instruction, and against the native engine.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <string>

#include "tests/numbers/engine_interface.hpp"
#include "tests/numbers/operands.hpp"
#include "tests/numbers/x87_reference.hpp"

namespace bpm {
namespace {

using test::biased;
using test::hex;
using test::kTopBit;

using test::kRandomCases;
// The engine is used through its interface, where an operation returns its exception flags beside
// the value. The tests can so check both without touching the program's pending error.
const Engine& emulation = emulation_engine();

// An Extended is a 64-bit significand with its top bit written out, then a sign bit above a 15-bit
// exponent field. This NaN has the sign set and is the answer to an invalid operation that has no
// NaN operand.
constexpr Extended kDefaultNaN{0xC000000000000000u, 0xFFFF};
constexpr Extended kInfinity{kTopBit, 0x7FFF};
// Field 0x7FFE is the highest one for finite numbers, since 0x7FFF is kept for infinities and
// NaNs.
constexpr Extended kLargest{~std::uint64_t{0}, 0x7FFE};

// Gives significand / 2^63 × 2^exponent, so the exponent is that of the top bit:
// 0xC000000000000000 with 0 is 1.5, and 0xF000000000000000 with 5 is 1.875 × 32 = 60. The smallest
// normal exponent is -16382, field 1. Denormals have field 0 and are written as Extended{...}
// directly.
Extended value(std::uint64_t significand, int exponent, bool negative = false) {
  return {significand, static_cast<std::uint16_t>((negative ? 0x8000 : 0) | biased(exponent))};
}
// Exact for every argument, because a 64-bit significand holds any std::int64_t; the operands
// built with it bring no rounding of their own.
Extended whole(std::int64_t n) {
  return emulation.from_integer(n);
}

std::string describe(Outcome<Extended> o) {
  return hex(o.value) + " flags " + std::to_string(o.flags);
}

// --- Fixed answers: these hold on every host ------------------------------

struct BinaryCase {
  const char* what;
  Extended a, b;
  Extended result;
  std::uint8_t flags;
};

TEST(EmulationEngine, MultiplyTable) {
  // Rounded and denormal results are expected with flags 0: inexact and underflow are not
  // reported. In units of the smallest denormal, 3 × 2^-1 = 1.5 is a tie and goes to the even 2,
  // while 1 × 2^-2 = 0.25 goes to 0. A signalling NaN becomes quiet by setting bit 62 and raises
  // invalid; a quiet one passes without a flag. An unnormal has a nonzero exponent field but a
  // clear top bit.
  const BinaryCase cases[] = {
      {"exact", whole(3), whole(7), whole(21), 0},
      {"signs", whole(-3), whole(7), whole(-21), 0},
      {"zero keeps the sign product", negated(whole(0)), whole(5), negated(whole(0)), 0},
      {"infinity times zero is invalid", kInfinity, whole(0), kDefaultNaN, kFlagInvalid},
      {"overflow to infinity", kLargest, whole(2), kInfinity, kFlagOverflow},
      {"largest times one", kLargest, whole(1), kLargest, 0},
      // (2^64 - 1)^2 = 2^128 - 2^65 + 1: the low half is below a half.
      {"rounding down", value(~std::uint64_t{0}, 0), value(~std::uint64_t{0}, 0),
       value(0xFFFFFFFFFFFFFFFEu, 1), 0},
      // (2^32 + 1)^2 = 2^64 + 2^33 + 1: a tie, the even neighbour below.
      {"tie to even, down", whole(0x100000001), whole(0x100000001), value(0x8000000100000000u, 64),
       0},
      // (2^32 + 1)(2^32 + 3) = 2^64 + 2^34 + 3: a tie, the even neighbour above.
      {"tie to even, up", whole(0x100000001), whole(0x100000003), value(0x8000000200000002u, 64),
       0},
      // 2^-16382 × 2^-1 is the denormal with only bit 62.
      {"gradual underflow", value(kTopBit, -16382), value(kTopBit, -1),
       Extended{std::uint64_t{1} << 62, 0}, 0},
      {"denormal tie to even", Extended{3, 0}, value(kTopBit, -1), Extended{2, 0}, 0},
      {"below half the smallest denormal", Extended{1, 0}, value(kTopBit, -2), Extended{0, 0}, 0},
      {"denormal times a large power", Extended{1, 0}, value(kTopBit, 16383), value(kTopBit, -62),
       0},
      {"quiet NaN passes", Extended{0xC000000000001234u, 0x7FFF}, whole(2),
       Extended{0xC000000000001234u, 0x7FFF}, 0},
      {"signalling NaN is quieted", Extended{0x8000000000001234u, 0xFFFF}, whole(2),
       Extended{0xC000000000001234u, 0xFFFF}, kFlagInvalid},
      {"larger significand wins", Extended{0xC000000000000001u, 0x7FFF},
       Extended{0xC000000000000002u, 0xFFFF}, Extended{0xC000000000000002u, 0xFFFF}, 0},
      {"unnormal is invalid", Extended{0x4000000000000000u, biased(0)}, whole(1), kDefaultNaN,
       kFlagInvalid},
  };
  for (const BinaryCase& c : cases) {
    const Outcome<Extended> got = emulation.multiply(c.a, c.b);
    EXPECT_EQ(got.value, c.result) << c.what << ": " << describe(got);
    EXPECT_EQ(got.flags, c.flags) << c.what;
  }
}

TEST(EmulationEngine, DivideTable) {
  // The bits of 1/3 after the 64th go on as 1010..., more than a half, so the last digit A becomes
  // B. Those of 1/7 go on as 001..., less than a half, and are dropped.
  const Extended third = value(0xAAAAAAAAAAAAAAABu, -2);
  // Only a finite nonzero dividend over zero is a zero divide; 0/0 is invalid and a NaN passes
  // through. The sign of the infinity comes from both operands, the zero included. In 6 / 3 on
  // denormals both significands have leading zero bits, so a quotient taken without normalising
  // them would be wrong.
  const BinaryCase cases[] = {
      {"exact", whole(21), whole(7), whole(3), 0},
      {"one third rounds up", whole(1), whole(3), third, 0},
      {"one seventh rounds down", whole(1), whole(7), value(0x9249249249249249u, -3), 0},
      {"zero by zero is invalid", whole(0), whole(0), kDefaultNaN, kFlagInvalid},
      {"infinity by infinity is invalid", kInfinity, negated(kInfinity), kDefaultNaN, kFlagInvalid},
      {"by zero", whole(-5), whole(0), negated(kInfinity), kFlagZeroDivide},
      {"by negative zero", whole(5), negated(whole(0)), negated(kInfinity), kFlagZeroDivide},
      {"NaN by zero is no division by zero", Extended{0xC000000000000000u, 0x7FFF}, whole(0),
       Extended{0xC000000000000000u, 0x7FFF}, 0},
      {"by infinity", whole(5), negated(kInfinity), negated(whole(0)), 0},
      {"overflow", kLargest, value(kTopBit, -1), kInfinity, kFlagOverflow},
      {"into the denormals", whole(1), value(kTopBit, 16383), Extended{std::uint64_t{1} << 62, 0},
       0},
      {"denormal by denormal", Extended{6, 0}, Extended{3, 0}, whole(2), 0},
      {"the tempo 1", whole(1), whole(60), value(0x8888888888888889u, -6), 0},
  };
  for (const BinaryCase& c : cases) {
    const Outcome<Extended> got = emulation.divide(c.a, c.b);
    EXPECT_EQ(got.value, c.result) << c.what << ": " << describe(got);
    EXPECT_EQ(got.flags, c.flags) << c.what;
  }
}

TEST(EmulationEngine, RoundToIntegerTiesToEvenAndKeepsTheSignOfZero) {
  struct Case {
    Extended x, result;
  };
  const Extended half = value(kTopBit, -1);
  // The half goes to the even neighbour: 0.5 to 0, 1.5 and 2.5 both to 2, -3.5 to -4. In 2^63 -
  // 0.5 the last significand bit is the half itself, so rounding up carries out of all 64 bits and
  // the result needs the next exponent. From exponent 63 upwards a value has no fraction bits and
  // comes back unchanged.
  const Case cases[] = {
      {half, whole(0)},
      {negated(half), negated(whole(0))},
      {value(0xC000000000000000u, 0), whole(2)},             // 1.5
      {value(0xA000000000000000u, 1), whole(2)},             // 2.5
      {value(0xE000000000000000u, 1, true), whole(-4)},      // -3.5
      {value(0xFFFFFFFFFFFFFFFFu, -1), whole(1)},            // just below 1
      {value(0xFFFFFFFFFFFFFFFFu, 62), value(kTopBit, 63)},  // 2^63 - 0.5 ties up
      {Extended{5, 0}, whole(0)},
      {Extended{5, 0x8000}, negated(whole(0))},
      {kLargest, kLargest},
      {negated(kInfinity), negated(kInfinity)},
  };
  for (const Case& c : cases) {
    const Outcome<Extended> got = emulation.round_to_integer(c.x);
    EXPECT_EQ(got.value, c.result) << hex(c.x) << " gave " << describe(got);
    EXPECT_EQ(got.flags, 0) << hex(c.x);
  }
}

TEST(EmulationEngine, StoreIntoSingleRoundsAgainWithDenormalSingles) {
  struct Case {
    const char* what;
    Extended x;
    std::uint32_t bits;
    std::uint8_t flags;
  };
  // A single keeps 24 of the 64 significand bits, so the lower 40 decide and 0x8000000000 there is
  // exactly a half. 0x800000 is even and stays on a tie, while 0x800001 goes up to 0x800002. With
  // exponent 127 the same half on top of 0xFFFFFF rounds to 2^128 and overflows; one unit less
  // still gives the largest single. Below 2^-126 fewer bits are kept: 2^-150 is a tie between 0
  // and 2^-149 and goes to 0.
  const Case cases[] = {
      {"exact", whole(120), 0x42F00000, 0},
      {"tie to even, down", value(0x8000008000000000u, 0), 0x3F800000, 0},
      {"tie to even, up", value(0x8000018000000000u, 0), 0x3F800002, 0},
      {"above the tie", value(0x8000008000000001u, 0), 0x3F800001, 0},
      {"1/60 as stored", value(0x8888888888888889u, -6), 0x3C888889, 0},
      {"largest single", value(0xFFFFFF0000000000u, 127), 0x7F7FFFFF, 0},
      {"just below the overflow point", value(0xFFFFFF7FFFFFFFFFu, 127), 0x7F7FFFFF, 0},
      {"overflow point", value(0xFFFFFF8000000000u, 127), 0x7F800000, kFlagOverflow},
      {"negative overflow", value(kTopBit, 128, true), 0xFF800000, kFlagOverflow},
      {"smallest denormal", value(kTopBit, -149), 0x00000001, 0},
      {"half the smallest denormal", value(kTopBit, -150), 0x00000000, 0},
      {"above half of it", value(kTopBit | 1, -150), 0x00000001, 0},
      {"1.5 of it ties to 2", value(0xC000000000000000u, -149), 0x00000002, 0},
      {"denormal rounds to the smallest normal", value(0xFFFFFFFFFFFFFFFFu, -127), 0x00800000, 0},
      {"extended denormal", Extended{1, 0x8000}, 0x80000000, 0},
      {"quiet NaN keeps its top", Extended{0xC0000A0000000000u, 0xFFFF}, 0xFFC0000A, 0},
      {"signalling NaN", Extended{0x8000000000000001u, 0x7FFF}, 0x7FC00000, kFlagInvalid},
      {"unsupported", Extended{0, 0x7FFF}, 0xFFC00000, kFlagInvalid},
  };
  for (const Case& c : cases) {
    const Outcome<single> got = emulation.to_single(c.x);
    // Compares bits, since as numbers a NaN would differ from itself and the two zeros would be
    // equal.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(got.value), c.bits) << c.what;
    EXPECT_EQ(got.flags, c.flags) << c.what;
  }
}

TEST(EmulationEngine, StoreIntoInteger) {
  // The answer for a value that does not fit is also the proper result for -2^63. Only the invalid
  // flag tells the two apart, so the flags must be compared too.
  constexpr std::int64_t kIndefinite = std::numeric_limits<std::int64_t>::min();
  struct Case {
    Extended x;
    std::int64_t result;
    std::uint8_t flags;
  };
  // Rounding comes before the range check: 2^63 - 0.5 lies below the limit but rounds to 2^63 and
  // is refused. The largest value accepted from above is 2^63 - 1, significand 0xFFFFFFFFFFFFFFFE
  // with exponent 62.
  const Case cases[] = {
      {whole(-7), -7, 0},
      {value(0xA000000000000000u, 1), 2, 0},                                    // 2.5
      {value(0xE000000000000000u, 1, true), -4, 0},                             // -3.5
      {value(kTopBit, 63, true), std::numeric_limits<std::int64_t>::min(), 0},  // -2^63 fits
      {value(kTopBit, 63), kIndefinite, kFlagInvalid},                          // 2^63 does not
      {value(0xFFFFFFFFFFFFFFFFu, 62), kIndefinite, kFlagInvalid},  // 2^63 - 0.5 rounds to 2^63
      {value(0xFFFFFFFFFFFFFFFEu, 62), std::numeric_limits<std::int64_t>::max(), 0},
      {Extended{123, 0}, 0, 0},
      {kInfinity, kIndefinite, kFlagInvalid},
      {kDefaultNaN, kIndefinite, kFlagInvalid},
  };
  for (const Case& c : cases) {
    const Outcome<std::int64_t> got = emulation.to_integer(c.x);
    EXPECT_EQ(got.value, c.result) << hex(c.x);
    EXPECT_EQ(got.flags, c.flags) << hex(c.x);
  }
}

TEST(EmulationEngine, CompareOrdersDenormalsAndZerosAndFlagsNaNs) {
  struct Case {
    Extended a, b;
    Order order;
  };
  // Exponent field 0 has the same scale as field 1, so the top bit alone is the same value under
  // both, and the largest denormal is just below it. 32764.0039f is held as 32764 + 2^-8, which
  // must still compare as greater than 32764.
  const Case cases[] = {
      {whole(0), negated(whole(0)), Order::equal},
      {negated(whole(0)), Extended{1, 0}, Order::less},
      {Extended{1, 0x8000}, negated(whole(0)), Order::less},
      {Extended{kTopBit - 1, 0}, Extended{kTopBit, 1}, Order::less},
      {Extended{kTopBit, 0}, Extended{kTopBit, 1}, Order::equal},  // pseudo-denormal
      {whole(-2), whole(-3), Order::greater},
      {kInfinity, kLargest, Order::greater},
      {negated(kInfinity), negated(kLargest), Order::less},
      {whole(32764), emulation.from_single(32764.0039f), Order::less},
  };
  for (const Case& c : cases) {
    const Outcome<Order> got = emulation.compare(c.a, c.b);
    EXPECT_EQ(got.value, c.order) << hex(c.a) << " vs " << hex(c.b);
    EXPECT_EQ(got.flags, 0);
  }
  // A comparison raises invalid even for a quiet NaN, as FCOM does, whereas multiply and divide
  // pass one on without a flag.
  const Outcome<Order> nan = emulation.compare(whole(1), Extended{0xC000000000000000u, 0x7FFF});
  EXPECT_EQ(nan.value, Order::unordered);
  EXPECT_EQ(nan.flags, kFlagInvalid);
}

TEST(EmulationEngine, LoadsAreExact) {
  EXPECT_EQ(emulation.from_single(1.0f), whole(1));
  EXPECT_EQ(emulation.from_single(-0.0f), negated(whole(0)));
  // The smallest denormal single is a normal number in the extended format, so the load has to
  // shift its single bit up to the top and lower the exponent to -149.
  EXPECT_EQ(emulation.from_single(std::bit_cast<single>(0x00000001u)), value(kTopBit, -149));
  EXPECT_EQ(emulation.from_single(std::bit_cast<single>(0x7F7FFFFFu)),
            value(0xFFFFFF0000000000u, 127));
  EXPECT_EQ(emulation.from_single(std::bit_cast<single>(0xFF800000u)), negated(kInfinity));
  // A signalling NaN comes out quiet, its payload at the top of the fraction.
  EXPECT_EQ(emulation.from_single(std::bit_cast<single>(0x7F800001u)),
            (Extended{0xC000010000000000u, 0x7FFF}));
  // The magnitude 2^63 has no positive counterpart in std::int64_t, so the engine cannot simply
  // negate the argument. The largest integer has 63 bits and moves up by one place, which leaves
  // the last significand bit clear.
  EXPECT_EQ(whole(std::numeric_limits<std::int64_t>::min()), value(kTopBit, 63, true));
  EXPECT_EQ(whole(std::numeric_limits<std::int64_t>::max()), value(0xFFFFFFFFFFFFFFFEu, 62));
  EXPECT_EQ(whole(60), value(0xF000000000000000u, 5));
}

// --- Against the x87 unit ---------------------------------------------------

#if BPMDELAY_HAS_X87

void expect_same(const Outcome<Extended>& want, const Outcome<Extended>& got, const char* what,
                 Extended a, Extended b) {
  // A failed ASSERT returns from this function only. The loops over operands therefore ask
  // HasFatalFailure() after each pair, or one fault would be reported for every pair that shows
  // it.
  ASSERT_TRUE(want.value == got.value && want.flags == got.flags)
      << what << " " << hex(a) << ", " << hex(b) << ": x87 " << describe(want) << ", emulation "
      << describe(got);
}

// Puts one pair through the operations of both sides and compares values and flags. Rounding and
// the two stores use a alone, so a caller that wants them checked for b has to pass it as a in
// another call.
void expect_all_operations_agree(Extended a, Extended b) {
  expect_same(test::x87_multiply(a, b), emulation.multiply(a, b), "multiply", a, b);
  expect_same(test::x87_divide(a, b), emulation.divide(a, b), "divide", a, b);
  expect_same(test::x87_round_to_integer(a), emulation.round_to_integer(a), "round", a, a);
  const Outcome<Order> order = test::x87_compare(a, b), got_order = emulation.compare(a, b);
  ASSERT_TRUE(order.value == got_order.value && order.flags == got_order.flags)
      << "compare " << hex(a) << ", " << hex(b);
  // The reference gives the stored single as raw bits, so a NaN's payload and the sign of a zero
  // are compared as well.
  const Outcome<std::uint32_t> stored = test::x87_store_single(a);
  const Outcome<single> got_stored = emulation.to_single(a);
  ASSERT_TRUE(stored.value == std::bit_cast<std::uint32_t>(got_stored.value) &&
              stored.flags == got_stored.flags)
      << "store single " << hex(a) << ": x87 " << stored.value << " flags " << int{stored.flags};
  const Outcome<std::int64_t> integer = test::x87_store_integer(a);
  const Outcome<std::int64_t> got_integer = emulation.to_integer(a);
  ASSERT_TRUE(integer.value == got_integer.value && integer.flags == got_integer.flags)
      << "store integer " << hex(a) << ": x87 " << integer.value << " flags " << int{integer.flags};
}

TEST(EmulationAgainstX87, EveryPairOfEdgeOperands) {
  const std::vector<Extended> edges = test::edge_operands();
  for (const Extended& a : edges) {
    // Goes through ordered pairs, each operand with itself included, because divide and compare
    // depend on which operand comes first.
    for (const Extended& b : edges) {
      expect_all_operations_agree(a, b);
      if (HasFatalFailure()) return;
    }
  }
}

TEST(EmulationAgainstX87, RandomOperandsOfEveryEncoding) {
  // The fixed seed draws the same operands in every run, so a failure can be repeated.
  test::OperandSource source(0x5EED0001);
  for (int i = 0; i < kRandomCases; ++i) {
    // The declarators are evaluated from left to right, so a is always drawn before b and the
    // pairs stay the same for a given seed.
    const Extended a = source.operand(true), b = source.operand(true);
    expect_all_operations_agree(a, b);
    if (HasFatalFailure()) return;
  }
}

TEST(EmulationAgainstX87, LoadsOfRandomSinglesAndIntegers) {
  test::OperandSource source(0x5EED0002);
  for (int i = 0; i < kRandomCases; ++i) {
    const std::uint32_t bits = static_cast<std::uint32_t>(source.bits());
    ASSERT_EQ(emulation.from_single(std::bit_cast<single>(bits)), test::x87_load_single(bits))
        << std::hex << bits;
    const std::uint32_t spread = source.single_bits();
    ASSERT_EQ(emulation.from_single(std::bit_cast<single>(spread)), test::x87_load_single(spread))
        << std::hex << spread;
    // The shift by 0 to 63 places gives integers of all lengths. Without it nearly all of them
    // would be close to 64 bits long, and the short ones, which need a long shift when loaded,
    // would hardly occur.
    const auto n = static_cast<std::int64_t>(source.bits() >> source.between(0, 63));
    ASSERT_EQ(whole(n), test::x87_load_integer(n)) << n;
    ASSERT_EQ(whole(-n), test::x87_load_integer(-n)) << -n;
  }
}

#endif

// --- Against the native engine ------------------------------------------------

TEST(EmulationAgainstNative, RandomSupportedOperands) {
  const Engine* native = native_engine();
  // native_engine() is null on a host without the unit; the test is then skipped and does not
  // count as failed.
  if (native == nullptr) GTEST_SKIP() << "no x87 unit on this host";
  test::OperandSource source(0x5EED0003);
  std::vector<Extended> operands = test::edge_operands();
  for (int i = 0; i < kRandomCases; ++i) operands.push_back(source.operand());
  for (std::size_t i = 0; i + 1 < operands.size(); ++i) {
    // Operand i meets the one at the same distance from the end, so the first edge operands are
    // paired with the last random ones. Past the middle the pairs come again with the operands
    // exchanged.
    const Extended a = operands[i], b = operands[operands.size() - 1 - i];
    const auto same = [](const auto& x, const auto& y) {
      return x.value == y.value && x.flags == y.flags;
    };
    ASSERT_TRUE(same(native->multiply(a, b), emulation.multiply(a, b))) << hex(a) << " " << hex(b);
    ASSERT_TRUE(same(native->divide(a, b), emulation.divide(a, b))) << hex(a) << " " << hex(b);
    ASSERT_TRUE(same(native->round_to_integer(a), emulation.round_to_integer(a))) << hex(a);
    ASSERT_TRUE(same(native->compare(a, b), emulation.compare(a, b))) << hex(a) << " " << hex(b);
    // Singles do not go through same(): its == would call two equal NaNs different and take -0 for
    // 0, so their bits are compared instead.
    const Outcome<single> s = native->to_single(a), t = emulation.to_single(a);
    ASSERT_EQ(std::bit_cast<std::uint32_t>(s.value), std::bit_cast<std::uint32_t>(t.value))
        << hex(a);
    ASSERT_EQ(s.flags, t.flags) << hex(a);
    ASSERT_TRUE(same(native->to_integer(a), emulation.to_integer(a))) << hex(a);
  }
}

}  // namespace
}  // namespace bpm
