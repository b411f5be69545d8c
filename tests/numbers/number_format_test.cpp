// The printed form of numbers: the digits, the plain and exponent forms,
// and the conversion's mode.
#include "numbers/number_format.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <string>

#include "numbers/arithmetic.hpp"
#include "numbers/arithmetic_state.hpp"
#include "numbers/decimal_digits.hpp"
#include "numbers/float_errors.hpp"
#include "tests/numbers/bit_arithmetic.hpp"

namespace bpm {
namespace {

// Lets a table name a single by its exact pattern where the neighbour matters: 0x476A5FFF is one
// unit in the last place below 60000 (0x476A6000).
single from_bits(std::uint32_t pattern) {
  return std::bit_cast<single>(pattern);
}

// Takes the length from the text itself, so this relies on no terminator after the characters.
std::string text_of(const NumberText& text) {
  return std::string(text.characters.data(), text.length);
}

class NumberFormat : public ::testing::Test {
 protected:
  std::string formatted(single value, int n = 7) {
    const std::optional<NumberText> text = format_number(load(value), n);
    return text ? text_of(*text) : "<none>";
  }
};

TEST_F(NumberFormat, ValueToTextTable) {
  struct Case {
    const char* what;
    single value;
    const char* text;
  };
  // Each text starts with a space or a minus and ends with a space. Rounding goes half up at the
  // seventh digit: 1234568.5 gives 1234569, where half to even would give 1234568. The plain form
  // holds while seven digits or seven places are enough: 1E-7 prints as .0000001, but 1.5E-7 would
  // need eight places and takes the exponent form, as does 0.01234567.
  const Case cases[] = {
      {"zero", 0.0f, " 0 "},
      {"negative zero", -0.0f, " 0 "},
      {"1", 1.0f, " 1 "},
      {"-1", -1.0f, "-1 "},
      {"62", 62.0f, " 62 "},
      {"500", 500.0f, " 500 "},
      {"60000", 60000.0f, " 60000 "},
      {"59999.9961", from_bits(0x476A5FFF), " 60000 "},
      {"1000000", 1000000.0f, " 1000000 "},
      {"9999999", 9999999.0f, " 9999999 "},
      {"10000000", 10000000.0f, " 1E+7 "},
      {"12345678", 12345678.0f, " 1.234568E+7 "},
      {"1234567.5", 1234567.5f, " 1234568 "},
      {"1234568.5", 1234568.5f, " 1234569 "},
      {"1234567.375", 1234567.375f, " 1234567 "},
      {"1E+10", 10000000000.0f, " 1E+10 "},
      {"62.5", 62.5f, " 62.5 "},
      {"-62.5", -62.5f, "-62.5 "},
      {"937.499939", from_bits(0x446A5FFF), " 937.4999 "},
      {"123.456703", 123.456703f, " 123.4567 "},
      {"3.14159274", from_bits(0x40490FDB), " 3.141593 "},
      {"0.5", 0.5f, " .5 "},
      {"-0.5", -0.5f, "-.5 "},
      {"0.100000001", 0.100000001f, " .1 "},
      {"0.114454895", 0.114454895f, " .1144549 "},
      {"0.1144519", 0.114451900f, " .1144519 "},
      {"0.99999994", from_bits(0x3F7FFFFF), " .9999999 "},
      {"1.99999988", from_bits(0x3FFFFFFF), " 2 "},
      {"0.0001", 9.99999975e-5f, " .0001 "},
      {"1E-7", 1.00000001e-7f, " .0000001 "},
      {"1.5E-7", 1.50000005e-7f, " 1.5E-7 "},
      {"0.0123456698", 0.0123456698f, " 1.234567E-2 "},
      {"2.5E-10", 2.49999993e-10f, " 2.5E-10 "},
      {"largest single", from_bits(0x7F7FFFFF), " 3.402823E+38 "},
      {"smallest normal single", from_bits(0x00800000), " 1.175494E-38 "},
  };
  for (const Case& c : cases) EXPECT_EQ(formatted(c.value), c.text) << c.what;
}

// These values have at most five digits and are exact in a single, so neither rounding nor the
// exponent form may appear and the integer's own text is the reference. The loop stops at the
// first mismatch.
TEST_F(NumberFormat, EveryDelayOfTheProgramPrintsAsAWholeNumber) {
  for (int whole = 0; whole <= 60000; ++whole) {
    ASSERT_EQ(formatted(static_cast<single>(whole)), " " + std::to_string(whole) + " ");
  }
}

// The count n sets both the rounding and the limit of the plain form. 123 at two digits has three
// digits before the point, so it becomes 1.2E+2, while 0.1f at nine digits needs exactly nine
// places and stays plain. 0.25 at one digit gives .3, again half up.
TEST_F(NumberFormat, DigitCountShapesTheText) {
  EXPECT_EQ(formatted(62.5f, 1), " 6E+1 ");  // 62.5 -> 6, half up on the 2 alone
  EXPECT_EQ(formatted(65.0f, 1), " 7E+1 ");
  EXPECT_EQ(formatted(0.25f, 1), " .3 ");
  EXPECT_EQ(formatted(123.0f, 2), " 1.2E+2 ");
  EXPECT_EQ(formatted(0.1f, 9), " .100000001 ");
  EXPECT_EQ(formatted(from_bits(0x00000001), 7), " 1.401298E-45 ");  // smallest denormal
}

// The result is empty for these values, so a caller has to test it before using the text.
TEST_F(NumberFormat, InfinityAndNotANumberHaveNoText) {
  EXPECT_FALSE(format_number(load(std::numeric_limits<single>::infinity()), 7));
  EXPECT_FALSE(format_number(load(-std::numeric_limits<single>::infinity()), 7));
  EXPECT_FALSE(format_number(load(std::numeric_limits<single>::quiet_NaN()), 7));
}

TEST_F(NumberFormat, LongestTextsFitTheBuffer) {
  // Four exponent digits with all 18 digits: the largest extended value.
  const Extended largest = {0xFFFFFFFFFFFFFFFFu, 0x7FFE};
  const std::optional<NumberText> text = format_number(largest, 18);
  ASSERT_TRUE(text);
  // The full length is 27: the sign place, one digit, the point, 17 more digits, the six
  // characters of E+4932 and the closing space. The exponent therefore starts at index 20, and the
  // eight digits at 12 to 19 are not compared.
  EXPECT_EQ(text->length, kMaxNumberText);
  EXPECT_EQ(text_of(*text).substr(0, 12), " 1.189731495");
  EXPECT_EQ(text_of(*text).substr(20), "E+4932 ");
  // The minus takes the place of the leading space, so a negative number is no longer than a
  // positive one: 1 + 8 + 6 + 1 = 16 characters here.
  const std::optional<NumberText> seven = format_number(negated(largest), 7);
  ASSERT_TRUE(seven);
  EXPECT_EQ(text_of(*seven), "-1.189731E+4932 ");
  EXPECT_EQ(seven->length, 16);
}

// Adds nothing to its base; the tests below just report and filter under a suite name of their
// own.
class DecimalDigitsTest : public NumberFormat {};

// The single nearest 0.1 is exactly 0.100000001490116119384765625, and its first 18 digits are
// expected. The point counts the digits before the decimal point, so 0 means the value is .1000...
// as it stands.
TEST_F(DecimalDigitsTest, EighteenDigitsAreNotRounded) {
  const std::optional<DecimalDigits> d = decimal_digits(load(from_bits(0x3DCCCCCD)), 18);
  ASSERT_TRUE(d);
  EXPECT_EQ(std::string(d->digits.data(), d->count), "100000001490116119");
  EXPECT_EQ(d->point, 0);
  EXPECT_FALSE(d->negative);
}

TEST_F(DecimalDigitsTest, CarryPastTheFirstDigitMovesThePoint) {
  const std::optional<DecimalDigits> d = decimal_digits(load(-9999999.5f), 7);
  ASSERT_TRUE(d);
  EXPECT_EQ(std::string(d->digits.data(), d->count), "1000000");
  // Seven digits with the point at 8 read as .1000000 x 10^8, ten million; the point may lie
  // beyond the digits held. The sign is kept apart from the digits.
  EXPECT_EQ(d->point, 8);
  EXPECT_TRUE(d->negative);
}

// Zero has no first significant digit, so it gets a fixed form: as many zeros as were asked for,
// with the point after the first. The sign of -0 is dropped here, in line with the table's " 0 "
// for negative zero.
TEST_F(DecimalDigitsTest, ZeroOfEitherSignIsZerosAtPointOne) {
  for (const single zero : {0.0f, -0.0f}) {
    const std::optional<DecimalDigits> d = decimal_digits(load(zero), 5);
    ASSERT_TRUE(d);
    EXPECT_EQ(std::string(d->digits.data(), d->count), "00000");
    EXPECT_EQ(d->point, 1);
    EXPECT_FALSE(d->negative);
  }
}

// 0 and 19 lie just outside the accepted range at either end; both give an empty result.
TEST_F(DecimalDigitsTest, DigitCountOutsideOneToEighteenFails) {
  EXPECT_FALSE(decimal_digits(load(1.0f), 0));
  EXPECT_FALSE(decimal_digits(load(1.0f), 19));
}

TEST_F(DecimalDigitsTest, CallersModeIsKeptAndNoErrorIsRecorded) {
  ArithmeticState& state = test_arithmetic();
  state.mode = ArithmeticMode::program;
  // One call succeeds and the next gives no text, so the checks below cover both ways out: each
  // must leave the caller's mode and the pending error as they were.
  ASSERT_TRUE(format_number(load(from_bits(0x7F7FFFFF)), 7));
  EXPECT_FALSE(format_number(load(std::numeric_limits<single>::infinity()), 7));
  EXPECT_EQ(state.mode, ArithmeticMode::program);
  EXPECT_EQ(state.pending_error, 0);

  // Starting from the other mode tells restoring the caller's mode apart from simply setting
  // program mode at the end, which would pass the first half.
  state.mode = ArithmeticMode::conversion;
  ASSERT_TRUE(format_number(load(1.0f), 7));
  EXPECT_EQ(state.mode, ArithmeticMode::conversion);
  state.mode = ArithmeticMode::program;
}

}  // namespace
}  // namespace bpm
