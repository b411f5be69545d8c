// Any bytes as the text of a number: the conversion never fails, never reads
// past the text, delivers a finite value and the same bits on both engines;
// the short way of a plain decimal stores the single that the number item
// stores, when the text is wholly that number.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "fuzz/fuzz_common.hpp"
#include "numbers/number_reading.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace bpm;
  if (size > 0xFFFF) return 0;
  // A copy of exactly the text, so that a read past it is caught.
  const std::vector<std::uint8_t> text(data, data + size);
  std::optional<ParsedNumber> first;
  const std::optional<single> plain =
      size <= 0xFFFF ? stored_plain_decimal(text.data(), static_cast<std::uint16_t>(size))
                     : std::nullopt;
  fuzz::on_each_engine([&]<class E>(E) {
    const ParsedNumber parsed =
        parse_number(fuzz::kind_of(E{}), text.data(), static_cast<std::uint16_t>(size));
    if (parsed.consumed > size) fuzz::finding("consumed more than the text");
    if (!is_finite(parsed.value)) fuzz::finding("a value that is not finite");
    if (plain) {
      const ParsedNumberOn<E> item =
          parse_number_item<E>(text.data(), static_cast<std::uint16_t>(size));
      std::size_t end = item.consumed;
      while (end < size && is_item_blank(text[end])) ++end;
      single stored = 0;
      ArithmeticState state;
      if (end != size || !store(state, stored, item.value) ||
          std::bit_cast<std::uint32_t>(stored) != std::bit_cast<std::uint32_t>(*plain)) {
        fuzz::finding("the short way of a plain decimal differs from the number item");
      }
    }
    if (!first) {
      first = parsed;
    } else if (!(first->value == parsed.value) || first->consumed != parsed.consumed) {
      fuzz::finding("the engines disagree");
    }
  });
  return 0;
}
