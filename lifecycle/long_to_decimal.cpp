// A 32-bit number written as a sign and its digits.
#include "lifecycle/long_to_decimal.hpp"

namespace bpm {

std::uint16_t long_to_decimal(std::int32_t value, DecimalText& text) {
  // The magnitude as unsigned, so that the most negative value has one too.
  std::uint32_t magnitude =
      value < 0 ? 0u - static_cast<std::uint32_t>(value) : static_cast<std::uint32_t>(value);
  std::array<std::uint8_t, 10> reversed{};
  std::uint16_t count = 0;
  do {
    reversed[count++] = static_cast<std::uint8_t>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);

  std::uint16_t length = 0;
  text[length++] = value < 0 ? '-' : ' ';
  while (count > 0) text[length++] = reversed[--count];
  return length;
}

}  // namespace bpm
