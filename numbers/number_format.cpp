#include "numbers/number_format.hpp"

#include "console/printing.hpp"
#include "numbers/arithmetic.hpp"
#include "numbers/arithmetic_mode.hpp"
#include "script/services.hpp"

namespace bpm {

// A first form for whole numbers only; the full printed form replaces it.
std::optional<NumberText> format_number(Extended x, int /*n*/) {
  if (!is_finite(x)) return std::nullopt;
  const ConversionModeScope conversion;
  std::int64_t whole = 0;
  store(whole, x);
  NumberText text;
  char digits[20];
  int count = 0;
  std::uint64_t magnitude =
      whole < 0 ? static_cast<std::uint64_t>(-whole) : static_cast<std::uint64_t>(whole);
  do {
    digits[count++] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  text.characters[text.length++] = whole < 0 ? '-' : ' ';
  while (count > 0) text.characters[text.length++] = digits[--count];
  text.characters[text.length++] = ' ';
  return text;
}

void print_number(Extended value) {
  check_break();
  if (check_pending_float_error()) raise_error(6);
  const std::optional<NumberText> text = format_number(value, 7);
  if (!text) raise_error(6);
  fit_item(text->length);
  write_text(reinterpret_cast<const std::uint8_t*>(text->characters.data()), text->length);
}

}  // namespace bpm
