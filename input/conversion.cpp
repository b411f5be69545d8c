/*
 * Takes the typed line apart into numbers and strings. Both item conversions start at the line's
 * shared read position, skip blanks, consume their text and a following comma, and so leave the
 * position at the next item. Numbers are returned as extended values, strings go onto the string
 * stack. The number parser itself works on bare text and leaves moving the position to its caller.
 */
#include "input/conversion.hpp"

#include "input/line_editor.hpp"
#include "input/string_values.hpp"
#include "numbers/arithmetic.hpp"
#include "numbers/scaling.hpp"
#include "script/services.hpp"

namespace bpm {

namespace {

bool is_blank(std::uint8_t byte) {
  return byte == ' ' || byte == '\t' || byte == '\n';
}
bool is_digit(std::uint8_t byte) {
  return byte >= '0' && byte <= '9';
}

// Position and remaining change together, so their sum stays constant; the count must not exceed
// remaining.
void consume(std::uint16_t count) {
  InputLine& line = input_line();
  line.position = static_cast<std::uint16_t>(line.position + count);
  line.remaining = static_cast<std::uint16_t>(line.remaining - count);
}

const std::uint8_t* here() {
  return input_line().bytes.data() + input_line().position;
}

}  // namespace

ParsedNumber parse_number(const std::uint8_t* text, std::uint16_t count) {
  std::uint16_t at = 0;
  const auto peek = [&]() -> int { return at < count ? text[at] : -1; };

  bool negative = false;
  if (peek() == '+' || peek() == '-') negative = text[at++] == '-';

  std::int64_t mantissa = 0;
  int significant = 0;
  int point = 0;
  bool seen_point = false;
  bool any_digit = false;
  for (;;) {
    const int byte = peek();
    if (byte >= '0' && byte <= '9') {
      any_digit = true;
      ++at;
      // Leading zeros are not significant, but after the point each one moves the point left: 0.05
      // gives mantissa 5 and point -1.
      if (significant == 0 && byte == '0') {
        if (seen_point) --point;
        continue;
      }
      // Eighteen digits always fit 64 bits; later ones only raise the magnitude.
      if (significant < 18) mantissa = mantissa * 10 + (byte - '0');
      ++significant;
    } else if (byte == '.' && !seen_point) {
      ++at;
      seen_point = true;
      point = significant;
    } else {
      break;
    }
  }
  Extended value = load(std::int64_t{0});
  if (any_digit) {
    const int point_position = seen_point ? point : significant;
    int exponent = 0;
    if (const int byte = peek(); byte == 'E' || byte == 'e' || byte == 'D' || byte == 'd') {
      ++at;
      bool exponent_negative = false;
      if (peek() == '+' || peek() == '-') exponent_negative = text[at++] == '-';
      while (is_digit(static_cast<std::uint8_t>(peek() < 0 ? 0 : peek()))) {
        exponent = exponent * 10 + (text[at++] - '0');
        // The cap prevents overflow while the remaining exponent digits are still consumed.
        if (exponent > 9999) exponent = 9999;
      }
      if (exponent_negative) exponent = -exponent;
    }
    if (significant > 0) {
      const int total = point_position + exponent;
      if (total >= 4933) {
        value = load(single{1.7014118e38f});
      } else if (total > -4933) {
        // The scale counts from the last digit kept in the mantissa: 12.5E1 has total 3 and scale
        // 0, giving 125; 0.05 has total -1 and scale -2, giving 5 / 100.
        const int scale = total - (significant < 18 ? significant : 18);
        value = load(mantissa);
        const Extended power = scale_by_power_of_ten(
            load(std::int64_t{1}), static_cast<std::int16_t>(scale < 0 ? -scale : scale));
        value = scale > 0 ? multiply(value, power) : scale < 0 ? divide(value, power) : value;
      }
    }
  }
  if (negative) value = negated(value);
  return {value, at};
}

void skip_blanks() {
  while (input_line().remaining > 0 && is_blank(*here())) consume(1);
}

Extended input_number_item() {
  skip_blanks();
  const ParsedNumber number = parse_number(here(), input_line().remaining);
  consume(number.consumed);
  skip_blanks();
  if (input_line().remaining > 0 && *here() == ',') {
    consume(1);
    skip_blanks();
  }
  return number.value;
}

void input_string_item() {
  skip_blanks();
  const std::uint8_t* start = here();
  std::uint16_t length = 0;
  InputLine& line = input_line();
  if (line.remaining > 0 && *start == '"') {
    consume(1);
    // The start moves past the opening mark, so commas up to the closing mark belong to the item:
    // "a,b",c pushes a,b and leaves c.
    start = here();
    while (length < line.remaining && start[length] != '"') ++length;
    consume(length);
    if (line.remaining > 0) consume(1);
    skip_blanks();
  } else {
    while (length < line.remaining && start[length] != ',') ++length;
    consume(length);
  }
  if (line.remaining > 0 && *here() == ',') consume(1);
  push_new_string(start, length);
}

}  // namespace bpm
