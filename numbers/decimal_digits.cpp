#include "numbers/decimal_digits.hpp"

#include "numbers/arithmetic.hpp"
#include "numbers/arithmetic_mode.hpp"
#include "numbers/powers_of_ten.hpp"
#include "numbers/scaling.hpp"

namespace bpm {

namespace {

/// floor(log10 2 x 65536): 19728 / 65536 lies just below log10 2, so the
/// estimate below is the decimal exponent or one less.
constexpr std::int32_t kLog10Of2Times65536 = 19728;

/// floor(e x log10 2) or one less: the upper 16 bits of the signed 32-bit
/// product e x 19728.
int estimated_decimal_exponent(int binary_exponent) {
  const std::int32_t product = binary_exponent * kLog10Of2Times65536;
  return static_cast<std::int16_t>(static_cast<std::uint32_t>(product) >> 16);
}

/// Writes the whole number v (below 10^18) as exactly 18 digits.
std::array<char, kMaxDecimalDigits> eighteen_digits(std::int64_t v) {
  std::array<char, kMaxDecimalDigits> digits{};
  auto rest = static_cast<std::uint64_t>(v);
  for (std::size_t i = kMaxDecimalDigits; i-- > 0;) {
    digits[i] = static_cast<char>('0' + rest % 10);
    rest /= 10;
  }
  return digits;
}

/// Adds one to the first n digits; true when the carry ran past the first one,
/// which then leaves 1 followed by zeros.
bool add_one(std::array<char, kMaxDecimalDigits>& digits, int n) {
  for (int i = n - 1; i >= 0; --i) {
    char& digit = digits[static_cast<std::size_t>(i)];
    if (digit != '9') {
      ++digit;
      return false;
    }
    digit = '0';
  }
  digits[0] = '1';
  return true;
}

}  // namespace

std::optional<DecimalDigits> decimal_digits(Extended x, int n) {
  if (n < 1 || n > kMaxDecimalDigits) return std::nullopt;
  const ConversionModeScope conversion;

  DecimalDigits result;
  result.count = static_cast<std::uint8_t>(n);
  if (is_zero(x)) {
    result.digits.fill('0');
    result.point = 1;
    return result;
  }
  if (!is_finite(x)) return std::nullopt;

  const Extended a = absolute(x);
  int k = estimated_decimal_exponent(binary_exponent(a));

  // One scaling brings a to a whole number of 18 or 19 digits.
  Extended v = round_to_integer(scale_by_power_of_ten(a, static_cast<std::int16_t>(17 - k)));
  if (compare(v, POWERS_OF_TEN.ten_to_18) != Order::less) {
    v = divide(v, load(std::int64_t{10}));
    ++k;
  }
  std::int64_t whole = 0;
  store(whole, round_to_integer(v));
  std::array<char, kMaxDecimalDigits> digits = eighteen_digits(whole);

  // Half up on the digit after the last one kept, and on that digit alone.
  if (n < kMaxDecimalDigits && digits[static_cast<std::size_t>(n)] >= '5' && add_one(digits, n)) {
    ++k;
  }
  for (int i = 0; i < n; ++i) {
    result.digits[static_cast<std::size_t>(i)] = digits[static_cast<std::size_t>(i)];
  }
  result.point = k + 1;
  result.negative = is_negative(x);
  return result;
}

}  // namespace bpm
