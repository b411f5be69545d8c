// The text of a number read: the decimal and the &-numbers, and the short
// way of a plain decimal.
#include "numbers/number_reading.hpp"

namespace bpm {

namespace {

/// Beyond this decimal exponent a number is taken as 2^127, below its
/// negative as 0.
constexpr int kDecimalExponentBound = 4933;
/// Exponent digits stop counting here.
constexpr int kExponentCap = 9999;
/// The significant digits that are accumulated; later ones are truncated.
constexpr int kAccumulatedDigits = 18;

bool is_digit(int byte) {
  return byte >= '0' && byte <= '9';
}
int upper_case(int byte) {
  return byte >= 'a' && byte <= 'z' ? byte - 'a' + 'A' : byte;
}

/// Reads a text front to back; -1 past its end.
class Cursor {
 public:
  Cursor(const std::uint8_t* text, std::uint16_t count) : text_(text), count_(count) {}

  int peek() const { return at_ < count_ ? text_[at_] : -1; }
  void skip() { ++at_; }
  /// Consumes the next byte when it is the given one.
  bool take(int byte) {
    if (peek() != byte) return false;
    skip();
    return true;
  }
  std::uint16_t consumed() const { return at_; }

 private:
  const std::uint8_t* text_;
  std::uint16_t count_;
  std::uint16_t at_ = 0;
};

/// The radixes that the letter after an ampersand selects.
struct RadixLetter {
  int letter;
  unsigned radix;
};
constexpr RadixLetter kRadixLetters[] = {{'B', 2}, {'H', 16}, {'O', 8}, {'Q', 8}};

/// The value of a digit in any radix up to 36, or 36 for a byte that is none.
unsigned digit_value(int byte) {
  const int upper = upper_case(byte);
  if (is_digit(upper)) return static_cast<unsigned>(upper - '0');
  if (upper >= 'A' && upper <= 'Z') return static_cast<unsigned>(upper - 'A' + 10);
  return 36;
}

/// Takes the ampersand and the letter after it; returns the radix they select.
unsigned radix_prefix(Cursor& in) {
  in.skip();  // the ampersand
  for (const RadixLetter& entry : kRadixLetters) {
    if (upper_case(in.peek()) == entry.letter) {
      in.skip();
      return entry.radix;
    }
  }
  return 8;
}

/// &H, &O, &Q, &B or a bare & (octal): 16 bits taken as a signed integer;
/// 0 when no digit follows or the value passes 16 bits.
NumberSyntax radix_number(Cursor& in) {
  const unsigned radix = radix_prefix(in);
  std::uint32_t value = 0;
  bool any_digit = false;
  for (unsigned digit = digit_value(in.peek()); digit < radix; digit = digit_value(in.peek())) {
    in.skip();
    any_digit = true;
    value = value * radix + digit;
    if (value > 0xFFFF) return {};
  }
  if (!any_digit) return {};
  NumberSyntax number;
  number.kind = NumberSyntax::Kind::integer;
  number.integer = static_cast<std::int16_t>(static_cast<std::uint16_t>(value));
  return number;
}

/// The mantissa of a decimal number as read in one pass.
struct Mantissa {
  /// The first 18 significant digits, exactly.
  std::int64_t accumulated = 0;
  /// Every significant digit, from the first non-zero one on.
  int significant = 0;
  /// The decimal point's position counted in significant digits; leading
  /// zeros after the point move it left.
  int point = 0;
  bool any_digit = false;
  bool seen_point = false;
};

Mantissa read_mantissa(Cursor& in) {
  Mantissa m;
  for (;;) {
    const int byte = in.peek();
    if (is_digit(byte)) {
      in.skip();
      m.any_digit = true;
      if (m.significant == 0 && byte == '0') {
        if (m.seen_point) --m.point;
        continue;
      }
      if (m.significant < kAccumulatedDigits) m.accumulated = m.accumulated * 10 + (byte - '0');
      ++m.significant;
    } else if (byte == '.' && !m.seen_point) {
      in.skip();
      m.seen_point = true;
      m.point = m.significant;
    } else {
      break;
    }
  }
  if (!m.seen_point) m.point = m.significant;
  return m;
}

/// An exponent after E, e, D or d, with an optional sign, held at 9999;
/// 0 without a letter or without digits.
int read_exponent(Cursor& in) {
  const int letter = in.peek();
  if (letter != 'E' && letter != 'e' && letter != 'D' && letter != 'd') return 0;
  in.skip();
  bool negative = false;
  if (!in.take('+')) negative = in.take('-');
  int exponent = 0;
  while (is_digit(in.peek())) {
    exponent = exponent * 10 + (in.peek() - '0');
    if (exponent > kExponentCap) exponent = kExponentCap;
    in.skip();
  }
  return negative ? -exponent : exponent;
}

/// M x 10^S where M is the accumulated mantissa: the digits and the power
/// of ten to apply, or what a number beyond the extended range becomes.
NumberSyntax scaled(const Mantissa& m, int exponent) {
  NumberSyntax number;
  const int decimal_exponent = m.point + exponent;
  if (decimal_exponent >= kDecimalExponentBound) {
    number.kind = NumberSyntax::Kind::too_large;
  } else if (decimal_exponent > -kDecimalExponentBound) {
    const int used = m.significant < kAccumulatedDigits ? m.significant : kAccumulatedDigits;
    number.kind = NumberSyntax::Kind::scaled;
    number.integer = m.accumulated;
    number.scale = decimal_exponent - used;
  }
  return number;
}

/// [+|-] digits with one point, then an optional exponent. A minus sign
/// negates every outcome, a zero too.
NumberSyntax decimal_number(Cursor& in) {
  bool negative = false;
  if (!in.take('+')) negative = in.take('-');
  const Mantissa m = read_mantissa(in);
  NumberSyntax number;
  if (m.any_digit) {
    const int exponent = read_exponent(in);
    if (m.significant > 0) number = scaled(m, exponent);
  }
  number.negative = negative;
  return number;
}

}  // namespace

NumberSyntax read_number(const std::uint8_t* text, std::uint16_t count) {
  Cursor in(text, count);
  NumberSyntax number = in.peek() == '&' ? radix_number(in) : decimal_number(in);
  number.consumed = in.consumed();
  return number;
}

std::uint16_t oversized_radix_number(const std::uint8_t* text, std::uint16_t count) {
  Cursor in(text, count);
  if (in.peek() != '&') return 0;
  const unsigned radix = radix_prefix(in);
  std::uint32_t value = 0;
  bool oversized = false;
  for (unsigned digit = digit_value(in.peek()); digit < radix; digit = digit_value(in.peek())) {
    in.skip();
    value = value * radix + digit;
    if (value > 0xFFFF) {
      oversized = true;
      value = 0xFFFF;  // held, so that it cannot wrap
    }
  }
  return oversized ? in.consumed() : 0;
}

std::optional<single> stored_plain_decimal(const std::uint8_t* text, std::uint16_t count) {
  static constexpr double kPowers[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8};
  const std::uint8_t* const end = text + count;
  while (text != end && is_item_blank(*text)) ++text;
  bool negative = false;
  if (text != end && (*text == '+' || *text == '-')) negative = *text++ == '-';
  std::uint64_t digits = 0;
  int count_of_digits = 0;
  int places = -1;  // none without a point
  for (; text != end; ++text) {
    if (is_digit(*text)) {
      digits = digits * 10 + static_cast<std::uint64_t>(*text - '0');
      ++count_of_digits;
      if (places >= 0) ++places;
    } else if (*text == '.' && places < 0) {
      places = 0;
    } else {
      break;
    }
  }
  while (text != end && is_item_blank(*text)) ++text;
  if (text != end || count_of_digits == 0 || count_of_digits > 15 || places > 8) {
    return std::nullopt;
  }
  const double whole = static_cast<double>(digits);
  const auto value = static_cast<single>(places <= 0 ? whole : whole / kPowers[places]);
  return negative ? -value : value;
}

ParsedNumber parse_number(EngineKind engine, const std::uint8_t* text, std::uint16_t count) {
  return on_engine(engine, [&]<class E>(E) {
    const ParsedNumberOn<E> parsed = parse_number<E>(text, count);
    return ParsedNumber{bits_of(parsed.value), parsed.consumed};
  });
}

}  // namespace bpm
