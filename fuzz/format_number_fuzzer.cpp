// Four bytes as a single and one as the count of digits: the printed form
// fits its buffer, uses only its own characters and is the same on
// both engines; the short way of the answers, with seven digits and with
// four, gives what the long way gives.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "fuzz/fuzz_common.hpp"
#include "numbers/arithmetic.hpp"
#include "numbers/number_format.hpp"
#include "numbers/single_text.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace bpm;
  if (size < 4) return 0;
  std::uint32_t bits = 0;
  std::memcpy(&bits, data, 4);
  const int digits = size > 4 ? 1 + data[4] % 18 : 7;
  single value = 0;
  std::memcpy(&value, &bits, 4);

  std::optional<std::optional<std::string>> first;
  fuzz::on_each_engine([&]<class E>(E) {
    const std::optional<NumberText> text = format_number(load<E>(value), digits);
    std::optional<std::string> printed;
    if (text) {
      if (text->length > text->characters.size()) fuzz::finding("a text beyond its buffer");
      printed.emplace(text->characters.data(), text->length);
      if (printed->find_first_not_of(" -0123456789.E+") != std::string::npos) {
        fuzz::finding("a character outside the printed form");
      }
    }
    NumberText short_way, long_way;
    bool shown = set_single_text<E>(short_way, value);
    if (shown != set_number_text(long_way, load<E>(value), 7) ||
        (shown && std::string_view(short_way.characters.data(), short_way.length) !=
                      std::string_view(long_way.characters.data(), long_way.length))) {
      fuzz::finding("the short way of seven digits differs from the long way");
    }
    shown = set_single_text<E, 4>(short_way, value);
    if (shown != set_rounded_number_text(long_way, load<E>(value), 4) ||
        (shown && std::string_view(short_way.characters.data(), short_way.length) !=
                      std::string_view(long_way.characters.data(), long_way.length))) {
      fuzz::finding("the short way of four digits differs from the long way");
    }
    if (!first) {
      first = printed;
    } else if (*first != printed) {
      fuzz::finding("the engines disagree");
    }
  });
  return 0;
}
