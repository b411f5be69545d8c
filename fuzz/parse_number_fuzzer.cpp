// Any bytes as the text of a number: the conversion never fails, never reads
// past the text, delivers a finite value and the same bits on both engines.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "fuzz/fuzz_common.hpp"
#include "numbers/float_errors.hpp"
#include "numbers/number_reading.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace bpm;
  fuzz::program();
  if (size > 0xFFFF) return 0;
  // A copy of exactly the text, so that a read past it is caught.
  const std::vector<std::uint8_t> text(data, data + size);
  std::optional<ParsedNumber> first;
  fuzz::on_each_engine([&](auto) {
    clear_pending_float_error();
    const ParsedNumber parsed = parse_number(text.data(), static_cast<std::uint16_t>(size));
    if (parsed.consumed > size) fuzz::finding("consumed more than the text");
    if (!is_finite(parsed.value)) fuzz::finding("a value that is not finite");
    if (!first) {
      first = parsed;
    } else if (!(first->value == parsed.value) || first->consumed != parsed.consumed) {
      fuzz::finding("the engines disagree");
    }
  });
  return 0;
}
