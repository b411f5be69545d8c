// The short ways that the answers take, in double arithmetic, against the
// long way of the extended arithmetic on each engine: the printed form of a
// single, the steps that store a single and the reading of a plain decimal,
// on tables of the edge cases and on random values.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "numbers/arithmetic.hpp"
#include "numbers/emulation_engine.hpp"
#include "numbers/number_format.hpp"
#include "numbers/number_reading.hpp"
#include "numbers/rounding.hpp"
#include "numbers/single_steps.hpp"
#include "numbers/single_text.hpp"
#include "numbers/x87_engine.hpp"
#include "tests/numbers/bit_arithmetic.hpp"
#include "tests/numbers/each_engine.hpp"
#include "tests/numbers/operands.hpp"

namespace bpm {
namespace {

using test::kRandomCases;
using test::on_each_engine;

constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};

std::string shown(const NumberText& text) {
  return {text.characters.data(), text.length};
}

std::string bits_of_single(single x) {
  return std::to_string(std::bit_cast<std::uint32_t>(x)) + " (" + std::to_string(x) + ")";
}

/// The printed form the short way and the long way, on one engine, from
/// seven digits and from four (as a rate shows).
template <ArithmeticEngine E>
void expect_same_text(E, single x) {
  NumberText short_way, long_way;
  bool printed = set_single_text<E>(short_way, x);
  ASSERT_EQ(printed, set_number_text(long_way, load<E>(x), 7)) << bits_of_single(x);
  if (printed) {
    ASSERT_EQ(shown(short_way), shown(long_way)) << E::kName << ' ' << bits_of_single(x);
  }
  printed = set_single_text<E, 4>(short_way, x);
  ASSERT_EQ(printed, set_rounded_number_text(long_way, load<E>(x), 4)) << bits_of_single(x);
  if (printed) {
    ASSERT_EQ(shown(short_way), shown(long_way))
        << E::kName << " with four digits " << bits_of_single(x);
  }
}

/// The singles at and around the edges of the short ways: the ends of the
/// ranges, halves at the seventh digit, carries through nines, and the
/// shapes just inside and beyond the plain form.
std::vector<single> edge_singles() {
  std::vector<single> values = {
      0.0f,         -0.0f,        1.0f,        -1.0f,        9999999.0f,     -9999999.0f,
      1e7f,         16777216.0f,  8388607.5f,  8388608.0f,   1234567.5f,     1234568.5f,
      1234567.375f, 999999.94f,   999999.5f,   99999.995f,   0.5f,           -0.5f,
      0.1f,         0.114454895f, 0.99999994f, 1.99999988f,  59999.9961f,    937.499939f,
      62.5f,        31.25f,       1e-6f,       1e-7f,        1.5e-7f,        0.0123456698f,
      0.01f,        0.02f,        0.0001f,     2.5e-10f,     3.40282347e38f, 1.17549435e-38f,
      100.03125f,   0.00000095f,  9.9999996f,  0.099999994f, 0.0099999998f,  1e-5f};
  // Each one's neighbours, a unit of the last place either way.
  const std::size_t count = values.size();
  for (std::size_t i = 0; i < count; ++i) {
    const auto bits = std::bit_cast<std::uint32_t>(values[i]);
    if ((bits & 0x7FFFFFFFu) == 0) continue;
    values.push_back(std::bit_cast<single>(bits + 1));
    values.push_back(std::bit_cast<single>(bits - 1));
  }
  return values;
}

TEST(ShortWays, PrintedFormOfTheEdgeCases) {
  on_each_engine([](auto engine) {
    for (const single x : edge_singles()) expect_same_text(engine, x);
  });
}

TEST(ShortWays, PrintedFormOfRandomSinglesAndDecimals) {
  test::OperandSource source(0x5407A001);
  on_each_engine([&source](auto engine) {
    for (int i = 0; i < kRandomCases; ++i) {
      // Magnitudes from 2^-24 to 2^27, past both ends of the short ways.
      const auto exponent = static_cast<std::uint32_t>(source.between(127 - 24, 127 + 27));
      const auto bits = (static_cast<std::uint32_t>(source.bits()) & 0x807FFFFFu) | exponent << 23;
      expect_same_text(engine, std::bit_cast<single>(bits));
      // A decimal of up to seven digits as the answers round them.
      const int digits = source.between(1, 7);
      const int places = source.between(0, digits + 2);
      const auto whole =
          static_cast<double>(source.bits() % 10'000'000u) / kPowersOfTen[7 - digits];
      expect_same_text(engine, static_cast<single>(whole / kPowersOfTen[places]));
    }
  });
}

// --- The steps that store a single ------------------------------------------

template <ArithmeticEngine E>
single stored(Ext<E> x) {
  single s = 0;
  store(test_arithmetic(), s, x);
  return s;
}

/// The quotient only where it raises nothing: a normal single.
template <ArithmeticEngine E>
void expect_same_steps(E, single a, single b) {
  const Ext<E> x = load<E>(a), y = load<E>(b);
  const double quotient = std::fabs(static_cast<double>(a) / b);
  if (quotient >= 0x1p-126 && quotient <= 0x1.fffffep127) {
    ASSERT_EQ(std::bit_cast<std::uint32_t>(quotient_stored(a, b)),
              std::bit_cast<std::uint32_t>(stored(divide(test_arithmetic(), x, y))))
        << E::kName << ' ' << bits_of_single(a) << " / " << bits_of_single(b);
  }
  ASSERT_EQ(std::bit_cast<std::uint32_t>(places_stored<0>(a)),
            std::bit_cast<std::uint32_t>(stored(round_places(test_arithmetic(), x, 0))))
      << E::kName << ' ' << bits_of_single(a);
  ASSERT_EQ(std::bit_cast<std::uint32_t>(places_stored<1>(a)),
            std::bit_cast<std::uint32_t>(stored(round_places(test_arithmetic(), x, 1))))
      << E::kName << ' ' << bits_of_single(a);
  ASSERT_EQ(std::bit_cast<std::uint32_t>(places_stored<2>(a)),
            std::bit_cast<std::uint32_t>(stored(round_places(test_arithmetic(), x, 2))))
      << E::kName << ' ' << bits_of_single(a);
}

template <ArithmeticEngine E>
void expect_same_scaling(E, single x, std::uint32_t n, std::uint32_t d) {
  const Ext<E> product =
      n == 1 ? load<E>(x) : multiply(test_arithmetic(), load<E>(x), load<E>(std::int64_t{n}));
  ASSERT_EQ(std::bit_cast<std::uint32_t>(scaled_stored(x, n, d)),
            std::bit_cast<std::uint32_t>(
                stored(divide(test_arithmetic(), product, load<E>(std::int64_t{d})))))
      << E::kName << ' ' << bits_of_single(x) << " x " << n << " / " << d;
}

TEST(ShortWays, StepsOnTheEdgeCases) {
  // Ties of every count of places, values just beside them, signs and zeros.
  const std::vector<single> values = {62.5f,
                                      63.5f,
                                      0.5f,
                                      1.5f,
                                      2.5f,
                                      -0.5f,
                                      -1.5f,
                                      -2.5f,
                                      0.49999997f,
                                      7.50000048f,
                                      937.499939f,
                                      1.25f,
                                      1.35000002f,
                                      0.125f,
                                      2.67499995f,
                                      1234.56775f,
                                      0.0f,
                                      -0.0f,
                                      0.3f,
                                      -0.3f,
                                      8388607.5f,
                                      8388608.0f,
                                      16777215.0f,
                                      3.40282347e38f,
                                      -3.40282347e38f,
                                      1e-30f,
                                      1.17549435e-38f,
                                      1.4e-45f,
                                      59999.9961f,
                                      1.83127832f};
  on_each_engine([&values](auto engine) {
    for (const single a : values) {
      for (const single b : {1.0f, 2.0f, 3.0f, 60.0f, 1000.0f, 7.0f, 0.1f, a == 0 ? 1.0f : a}) {
        expect_same_steps(engine, a, b);
        expect_same_steps(engine, b, a == 0 ? 1.0f : a);
      }
    }
  });
}

TEST(ShortWays, StepsOnRandomSingles) {
  test::OperandSource source(0x5407A002);
  on_each_engine([&source](auto engine) {
    for (int i = 0; i < kRandomCases; ++i) {
      // Operands whose quotients stay well inside the normal singles.
      const auto random_single = [&source](int low, int high) {
        const auto exponent = static_cast<std::uint32_t>(source.between(127 + low, 127 + high));
        return std::bit_cast<single>((static_cast<std::uint32_t>(source.bits()) & 0x807FFFFFu) |
                                     exponent << 23);
      };
      expect_same_steps(engine, random_single(-60, 60), random_single(-60, 60));
      // The note values' scalings: numerators to 3 x 4 x 1024, denominators
      // to 3 x 1024, and the hardest, up to the bounds of the proof.
      const single x = random_single(-30, 30);
      expect_same_scaling(engine, x, static_cast<std::uint32_t>(source.between(1, 12288)),
                          static_cast<std::uint32_t>(source.between(1, 3072)));
      expect_same_scaling(engine, x, static_cast<std::uint32_t>(source.bits() % (1u << 29)) + 1,
                          static_cast<std::uint32_t>(source.bits() % ((1u << 28) - 1)) + 1);
    }
  });
}

const std::uint8_t* bytes_of(const std::string& text) {
  return reinterpret_cast<const std::uint8_t*>(text.data());
}

// --- Reading a plain decimal -------------------------------------------------

/// Checks the short way of reading a plain decimal against the number item
/// of the text, stored, on each engine of this host; returns its answer.
std::optional<single> expect_as_stored(const std::string& text) {
  const auto count = static_cast<std::uint16_t>(text.size());
  const std::optional<single> short_way = stored_plain_decimal(bytes_of(text), count);
  on_each_engine([&]<class E>(E) {
    if (!short_way) return;
    // The number item and nothing but blanks after it.
    const ParsedNumberOn<E> item = parse_number_item<E>(bytes_of(text), count);
    std::uint16_t end = item.consumed;
    while (end < count && is_item_blank(bytes_of(text)[end])) ++end;
    EXPECT_EQ(end, count) << text;
    single long_way = 0;
    EXPECT_TRUE(store(test_arithmetic(), long_way, item.value)) << text;
    EXPECT_EQ(std::bit_cast<std::uint32_t>(*short_way), std::bit_cast<std::uint32_t>(long_way))
        << E::kName << " \"" << text << '"';
  });
  return short_way;
}

TEST(ShortWays, ReadingThePlainDecimalsAtTheEdges) {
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
      {"12abc", false},  // not wholly one number
      {"1.5 ,2", false},
      {" 7 \t", true},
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

TEST(ShortWays, ReadingRandomPlainDecimals) {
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
