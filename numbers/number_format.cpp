// The printed form built from the digits: the plain and the exponent form.
#include "numbers/number_format.hpp"

#include <algorithm>
#include <string_view>

namespace bpm {

namespace {

/// Appends characters to a text; the shapes below never exceed its size.
class TextBuilder {
 public:
  explicit TextBuilder(NumberText& text) : text_(text) {}

  void put(char c) { text_.characters[text_.length++] = c; }
  void put(std::string_view characters) {
    for (const char c : characters) put(c);
  }
  void put_zeros(int count) {
    for (int i = 0; i < count; ++i) put('0');
  }
  /// A decimal number with no leading zeros, at least one digit.
  void put_decimal(int value) {
    char digits[10];
    int count = 0;
    do {
      digits[count++] = static_cast<char>('0' + value % 10);
      value /= 10;
    } while (value != 0);
    while (count > 0) put(digits[--count]);
  }

 private:
  NumberText& text_;
};

/// The first digit, then "." and the others when there are others, then
/// "E", the exponent's sign and the exponent.
void put_exponent_form(TextBuilder& out, std::string_view digits, char sign, int exponent) {
  out.put(digits[0]);
  if (digits.size() > 1) {
    out.put('.');
    out.put(digits.substr(1));
  }
  out.put('E');
  out.put(sign);
  out.put_decimal(exponent);
}

}  // namespace

void set_printed_form(NumberText& text, const DecimalDigits& decimal, int n) {
  text.length = 0;
  TextBuilder out(text);
  out.put(decimal.negative ? '-' : ' ');

  // D: the digits without their trailing zeros; |x| is D x 10^X.
  std::string_view digits(decimal.digits.data(), decimal.count);
  while (!digits.empty() && digits.back() == '0') digits.remove_suffix(1);
  const int s = static_cast<int>(digits.size());
  const int scale = decimal.point - s;

  if (s == 0) {
    out.put('0');
  } else if (scale == 0) {
    out.put(digits);
  } else if (scale > 0 && s + scale <= n) {
    out.put(digits);
    out.put_zeros(scale);
  } else if (scale > 0) {
    put_exponent_form(out, digits, '+', s + scale - 1);
  } else if (const int fraction = -scale; fraction <= n && s > fraction) {
    out.put(digits.substr(0, static_cast<std::size_t>(s - fraction)));
    out.put('.');
    out.put(digits.substr(static_cast<std::size_t>(s - fraction)));
  } else if (fraction <= n) {
    out.put('.');  // no zero stands before the point
    out.put_zeros(fraction - s);
    out.put(digits);
  } else {
    put_exponent_form(out, digits, '-', fraction - s + 1);
  }
  out.put(' ');
}

void set_short_whole_number_text(NumberText& text, std::int64_t whole) {
  // The digits are made right to left in place, then moved up behind the
  // sign position.
  char digits[8];
  char* first = digits + sizeof digits;
  auto rest = static_cast<std::uint32_t>(whole < 0 ? -whole : whole);
  do {
    *--first = static_cast<char>('0' + rest % 10);
    rest /= 10;
  } while (rest != 0);
  const auto count = static_cast<std::size_t>(digits + sizeof digits - first);
  text.characters[0] = whole < 0 ? '-' : ' ';
  std::copy_n(first, count, text.characters.begin() + 1);
  text.characters[count + 1] = ' ';
  text.length = static_cast<std::uint8_t>(count + 2);
}

}  // namespace bpm
