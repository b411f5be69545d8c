// The rounding function and the scaling by powers of ten behind it.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>

#include "numbers/arithmetic.hpp"
#include "numbers/powers_of_ten.hpp"
#include "numbers/scaling.hpp"
#include "tests/numbers/bit_arithmetic.hpp"

namespace bpm {
namespace {

class Rounding : public ::testing::Test {
 protected:
  // Rounds in extended arithmetic first and narrows to a single only in the store, so a result can
  // differ from the decimal: 1.25 to one place gives 1.20000005, the single nearest 1.2. A failed
  // store is reported, but the function still returns.
  single rounded(single x, std::int16_t places) {
    single result = 0;
    EXPECT_TRUE(store(result, round_places(load(x), places)));
    return result;
  }
};

TEST_F(Rounding, TableOfValuesAndPlaces) {
  struct Case {
    single x;
    std::int16_t places;
    single result;
  };
  // Ties go to the even neighbour, unlike the half up of printed numbers: 62.5 gives 62 and 63.5
  // gives 64. With places the tie is judged after scaling: 0.125 to two places is 12.5, then 12,
  // then 0.12.
  const Case cases[] = {
      {62.5f, 0, 62.0f},
      {31.25f, 0, 31.0f},
      {0.5f, 0, 0.0f},
      {1.5f, 0, 2.0f},
      {2.5f, 0, 2.0f},
      {0.49999997f, 0, 0.0f},
      {-1.5f, 0, -2.0f},
      {-2.5f, 0, -2.0f},
      {937.499939f, 0, 937.0f},
      {7.50000048f, 0, 8.0f},
      {63.5f, 0, 64.0f},
      {1.25f, 1, 1.20000005f},
      {1.35000002f, 1, 1.39999998f},
      {0.125f, 2, 0.119999997f},
      {2.67499995f, 2, 2.67000008f},
      {1234.56775f, 2, 1234.56995f},
      {1e-30f, 18, 0.0f},
  };
  for (const Case& c : cases) {
    // Compares bit patterns because == would accept -0 for 0.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(rounded(c.x, c.places)),
              std::bit_cast<std::uint32_t>(c.result))
        << c.x << " to " << c.places << " places";
  }
}

TEST_F(Rounding, NegativeHalfGivesNegativeZero) {
  const single result = rounded(-0.5f, 0);
  EXPECT_EQ(result, 0.0f);
  EXPECT_TRUE(std::signbit(result));
}

// A third fills the whole significand, so a scaling by zero that did any rounding work could show
// in the last bits.
TEST_F(Rounding, ScaleByZeroReturnsTheArgumentAndEighteenGivesTenToEighteen) {
  const Extended third = divide(load(1.0f), load(std::int64_t{3}));
  EXPECT_EQ(scale_by_power_of_ten(third, 0), third);
  EXPECT_EQ(scale_by_power_of_ten(load(std::int64_t{1}), 18), POWERS_OF_TEN.ten_to_18);
}

TEST_F(Rounding, PowersUpToTwentySevenAreExact) {
  // 10^27 < 2^90 and 5^27 < 2^64, so each is exact in a 64-bit significand.
  Extended exact = load(std::int64_t{1});
  const Extended ten = load(std::int64_t{10});
  // The comparison comes before the multiplication, so pass m sees 10^m. The last pass also forms
  // 10^28, which is never compared; 5^28 no longer fits in 64 bits.
  for (std::int16_t m = 0; m <= 27; ++m) {
    EXPECT_EQ(scale_by_power_of_ten(load(std::int64_t{1}), m), exact) << m;
    exact = multiply(exact, ten);
  }
}

}  // namespace
}  // namespace bpm
