// The digits of an 18-digit whole number, the last kept one rounded half up.
#include "numbers/decimal_digits.hpp"

namespace bpm {

namespace {

/// The first `count` of the 18 digits of the whole number v (below 10^18):
/// the digits after them never matter.
std::array<char, kMaxDecimalDigits> leading_digits(std::int64_t v, int count) {
  std::array<char, kMaxDecimalDigits> digits{};
  const auto whole = static_cast<std::uint64_t>(v);
  std::uint64_t rest = 0;
  if (count == 8) {
    // Seven digits and the one after them, as every printed number has:
    // a division by a constant.
    rest = whole / 10'000'000'000u;
  } else {
    std::uint64_t dropped = 1;
    for (int i = count; i < kMaxDecimalDigits; ++i) dropped *= 10;
    rest = whole / dropped;
  }
  for (std::size_t i = static_cast<std::size_t>(count); i-- > 0;) {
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

void set_rounded_digits(DecimalDigits& result, std::int64_t v, int k, int n, bool negative) {
  // The digit after the last one kept decides the rounding.
  std::array<char, kMaxDecimalDigits> digits =
      leading_digits(v, n < kMaxDecimalDigits ? n + 1 : kMaxDecimalDigits);
  // Half up on the digit after the last one kept, and on that digit alone.
  if (n < kMaxDecimalDigits && digits[static_cast<std::size_t>(n)] >= '5' && add_one(digits, n)) {
    ++k;
  }
  result.digits = digits;
  result.count = static_cast<std::uint8_t>(n);
  result.point = k + 1;
  result.negative = negative;
}

void set_zero_digits(DecimalDigits& result, int n) {
  result.digits.fill('0');
  result.count = static_cast<std::uint8_t>(n);
  result.point = 1;
  result.negative = false;
}

}  // namespace bpm
