// The short way of reading a plain decimal against the number item of a
// typed line, stored into a single, on each engine: the same single, or no
// short answer.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <optional>
#include <random>
#include <string>

#include "input/conversion.hpp"
#include "input/input_items.hpp"
#include "input/line_editor.hpp"
#include "numbers/arithmetic.hpp"
#include "numbers/emulation_engine.hpp"
#include "numbers/x87_engine.hpp"

namespace bpm {
namespace {

const std::uint8_t* bytes_of(const std::string& text) {
  return reinterpret_cast<const std::uint8_t*>(text.data());
}

/// Checks the short way on each engine of this host; returns its answer.
std::optional<single> expect_as_stored(const std::string& text) {
  const auto count = static_cast<std::uint16_t>(text.size());
  const std::optional<single> short_way = stored_plain_decimal(bytes_of(text), count);
  const auto check = [&]<class E>(E) {
    if (!short_way) return;
    single long_way = 0;
    fill_input_line(text);
    EXPECT_TRUE(store(long_way, input_number_item<E>())) << text;
    EXPECT_EQ(std::bit_cast<std::uint32_t>(*short_way), std::bit_cast<std::uint32_t>(long_way))
        << E::kName << " \"" << text << '"';
  };
#if BPMDELAY_HAS_X87
  check(X87Engine{});
#endif
  check(EmulationEngine{});
  return short_way;
}

TEST(PlainDecimal, TheEdgesOfTheShortWay) {
  struct Case {
    const char* text;
    bool short_way;
  };
  const Case cases[] = {
      {"120", true},
      {"97.37", true},
      {"0.99999999", true},  // stored as 1
      {"32764.001", true},   // stored as 32764
      {"32764.0039", true},  // the next single up
      {"16777217", true},    // a tie between two singles: to even
      {"16777219", true},
      {"0.5", true},
      {"-12", true},
      {"-0", true},
      {"+3.5", true},
      {" \t\n7", true},
      {"12abc", true},  // the number ends at the first other byte
      {"1.5 ,2", true},
      {"00000000000001.5", true},
      {"123456789012345", true},  // 15 digits
      {".12345678", true},        // 8 places
      {"5.", true},
      {"1234567890123456", false},  // 16 digits
      {"0.123456789", false},       // 9 places
      {"1e3", false},
      {"1D3", false},
      {"1.2.3", false},
      {"&H78", false},
      {"abc", false},
      {"", false},
      {"-", false},
      {".", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(expect_as_stored(c.text).has_value(), c.short_way) << '"' << c.text << '"';
  }
}

TEST(PlainDecimal, RandomDecimals) {
  std::mt19937_64 random(0x5407A003);
  const auto between = [&random](int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
  };
  for (int i = 0; i < 200000; ++i) {
    std::string text = between(0, 5) == 0 ? "-" : "";
    const int digits = between(1, 15);
    const int point = between(0, 1) == 0 ? digits : between(std::max(0, digits - 8), digits);
    for (int d = 0; d < digits; ++d) {
      if (d == point && point < digits) text += '.';
      // Runs of nines and zeros make the ties and the carries.
      const int kind = between(0, 3);
      text += kind == 0 ? '9' : kind == 1 ? '0' : static_cast<char>('0' + between(0, 9));
    }
    ASSERT_TRUE(expect_as_stored(text).has_value()) << text;
    if (::testing::Test::HasFailure()) return;
  }
}

}  // namespace
}  // namespace bpm
