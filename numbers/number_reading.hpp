// The conversion of a number's text into its value, as the form reads a
// typed number.
#pragma once

#include <cstdint>
#include <optional>

#include "numbers/arithmetic.hpp"
#include "numbers/arithmetic_state.hpp"
#include "numbers/extended.hpp"
#include "numbers/scaling.hpp"

namespace bpm {

/// What the text of a number says, read without any arithmetic.
struct NumberSyntax {
  enum class Kind : std::uint8_t {
    /// No number, or one too small to hold: 0.
    zero,
    /// An &-number: `integer` itself.
    integer,
    /// `integer` (the first 18 significant digits) times 10^`scale`.
    scaled,
    /// Beyond the extended range: 2^127.
    too_large,
  };
  Kind kind = Kind::zero;
  /// A minus sign before a decimal number: it negates every outcome, a zero too.
  bool negative = false;
  std::int64_t integer = 0;
  int scale = 0;
  /// How many bytes of the text the number took.
  std::uint16_t consumed = 0;
};

/// Reads the number at the start of the text: a decimal number with an
/// optional sign, point and exponent, or an &-number in radix 2, 8 or 16.
NumberSyntax read_number(const std::uint8_t* text, std::uint16_t count);

/// The length of the &-number at the start of the text (the ampersand, its
/// letter and every digit of its radix) when its digits pass 16 bits, which
/// the reading above takes only up to the digit that passes them; 0 for any
/// other text.
std::uint16_t oversized_radix_number(const std::uint8_t* text, std::uint16_t count);

/// 2^127: what a number too large for the extended range becomes.
inline constexpr Extended kTwoToThe127 = {0x8000000000000000u, kExtendedBias + 127};

/// The value of what was read: the digits are loaded exactly and scaled by
/// the power of ten formed apart.
template <ArithmeticEngine E>
Ext<E> value_of(const NumberSyntax& number) {
  Ext<E> value = load<E>(std::int64_t{0});
  switch (number.kind) {
    case NumberSyntax::Kind::zero:
      break;
    case NumberSyntax::Kind::integer:
      value = load<E>(number.integer);
      break;
    case NumberSyntax::Kind::too_large:
      value = from_bits<E>(kTwoToThe127);
      break;
    case NumberSyntax::Kind::scaled: {
      value = load<E>(number.integer);
      if (number.scale == 0) break;
      // With 18 digits and a decimal exponent near -4932 the power of ten
      // lies beyond the extended range. Typed text must not leave an
      // arithmetic error behind to end the program later, so the scaling
      // works in the conversion mode: the power overflows quietly to
      // infinity and the quotient is 0, as for any number too small to hold.
      using Quiet = Masked<E>;
      ArithmeticState quiet{.mode = ArithmeticMode::conversion};
      const auto magnitude =
          static_cast<std::int16_t>(number.scale < 0 ? -number.scale : number.scale);
      const Ext<Quiet> power =
          scale_by_power_of_ten(quiet, load<Quiet>(std::int64_t{1}), magnitude);
      const Ext<Quiet> digits = as<Quiet>(value);
      value =
          as<E>(number.scale > 0 ? multiply(quiet, digits, power) : divide(quiet, digits, power));
      break;
    }
  }
  return number.negative ? negated(value) : value;
}

template <ArithmeticEngine E>
struct ParsedNumberOn {
  Ext<E> value;
  /// How many bytes of the text the number took.
  std::uint16_t consumed;
};

/// Converts the number at the start of the text. Never fails: text that is
/// no number gives 0.
template <ArithmeticEngine E>
ParsedNumberOn<E> parse_number(const std::uint8_t* text, std::uint16_t count) {
  const NumberSyntax number = read_number(text, count);
  return {value_of<E>(number), number.consumed};
}

/// The single that storing the number of the text gives, when the text is
/// wholly one plain decimal, blanks around it aside: an optional sign, at
/// most 15 digits with at most 8 of them after one point, and no exponent;
/// none for any other text, which takes the long way. Digits D with f after
/// the point are D ÷ 10^f, one extended quotient of exact operands: D is
/// below 2^53 and 10^f below 2^28, so the quotient lies more than 2^-53 of
/// its size away from every midpoint between singles that it is not (see
/// numbers/single_steps.hpp), and the quotient in double, stored, is the
/// same single.
std::optional<single> stored_plain_decimal(const std::uint8_t* text, std::uint16_t count);

struct ParsedNumber {
  Extended value;
  /// How many bytes of the text the number took.
  std::uint16_t consumed;
};

/// The same on the engine, the value as its bits.
ParsedNumber parse_number(EngineKind engine, const std::uint8_t* text, std::uint16_t count);

/// The blanks around an item of a typed line: space, tab and line feed.
inline bool is_item_blank(std::uint8_t byte) {
  return byte == ' ' || byte == '\t' || byte == '\n';
}

/// Converts the number of an item: the blanks before it are skipped and
/// counted as consumed.
template <ArithmeticEngine E>
ParsedNumberOn<E> parse_number_item(const std::uint8_t* text, std::uint16_t count) {
  std::uint16_t blanks = 0;
  while (blanks < count && is_item_blank(text[blanks])) ++blanks;
  ParsedNumberOn<E> number =
      parse_number<E>(text + blanks, static_cast<std::uint16_t>(count - blanks));
  number.consumed = static_cast<std::uint16_t>(number.consumed + blanks);
  return number;
}

}  // namespace bpm
