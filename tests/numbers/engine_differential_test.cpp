// The program's numbers do not depend on the engine: the delay computation,
// the printed form, the input conversion and the scaling give the same bits
// on the native engine and on the emulation. Digests of whole runs, taken on
// the x87 unit, hold the emulation to the same bits on hosts without one.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "delays/delay_arithmetic.hpp"
#include "numbers/arithmetic.hpp"
#include "numbers/arithmetic_state.hpp"
#include "numbers/float_errors.hpp"
#include "numbers/number_format.hpp"
#include "numbers/number_reading.hpp"
#include "numbers/scaling.hpp"
#include "tests/numbers/bit_arithmetic.hpp"
#include "tests/numbers/engine_interface.hpp"
#include "tests/numbers/operands.hpp"

namespace bpm {
namespace {

using test::kRandomCases;

/// FNV-1a over the bytes of whatever is fed in.
class Digest {
 public:
  // Feeds the bytes as they lie in memory, so the hash depends on the host's byte order, and T
  // must have no padding.
  template <typename T>
  void add(const T& value) {
    unsigned char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    // FNV-1a takes the xor before the multiplication, which wraps modulo 2^64.
    for (unsigned char byte : bytes) hash_ = (hash_ ^ byte) * 0x100000001B3u;
  }
  // Feeds the two fields one by one, ten bytes in all: hashing the whole struct would take in any
  // padding behind the 16-bit field, whose bytes are unspecified.
  void add(Extended x) {
    add(x.significand);
    add(x.sign_exponent);
  }
  std::uint64_t value() const { return hash_; }

 private:
  std::uint64_t hash_ = 0xCBF29CE484222325u;
};

/// Everything one computation leaves behind, as bits.
struct DelayBits {
  // Bit patterns rather than singles, so that equal NaNs compare equal and -0 differs from +0.
  std::vector<std::uint32_t> variables;
  bool in_range;
  std::uint8_t pending_error;
  friend bool operator==(const DelayBits&, const DelayBits&) = default;
};

// Runs one computation on a named engine and returns its outcome as comparable bits. Each helper
// selects its engine first, so calls for the two engines can follow each other in any order.
class EngineDifferential : public ::testing::Test {
 protected:
  void SetUp() override { native = native_engine(); }
  // The selection lives in the shared arithmetic state and would outlast the test, so it is set
  // back to the native engine, or to the emulation where there is none.
  void TearDown() override { select_engine(native != nullptr ? *native : emulation_engine()); }

  DelayBits delays_on(const Engine& engine, single bpm) {
    select_engine(engine);
    ArithmeticState& state = test_arithmetic();
    // Clears what an earlier computation left, so that the error taken at the end belongs to this
    // tempo.
    state.pending_error = 0;
    DelayBits bits;
    bits.in_range = tempo_in_range(state, bpm);
    DelayVariables v;
    v.bpm = bpm;
    // A tempo out of range is not computed; the engines must still agree on the verdict and on the
    // pending error.
    if (bits.in_range) compute_delays(state, v);
    // The order is part of kEveryTempoDigest: moving, adding or dropping a variable changes the
    // digest.
    for (single s : {v.bpm, v.beats_per_second, v.beat_ms, v.delay_4, v.delay_4_rounded, v.delay_8,
                     v.delay_8_rounded, v.delay_16, v.delay_16_rounded, v.delay_32,
                     v.delay_32_rounded, v.delay_64, v.delay_64_rounded}) {
      bits.variables.push_back(std::bit_cast<std::uint32_t>(s));
    }
    // Taken last, to include an error from the range check as well as one from the computation.
    bits.pending_error = take_pending_float_error(state);
    return bits;
  }

  struct Scaled {
    Extended value;
    std::uint8_t pending_error;
    friend bool operator==(const Scaled&, const Scaled&) = default;
  };
  Scaled scaled_on(const Engine& engine, Extended v, std::int16_t m) {
    select_engine(engine);
    test_arithmetic().pending_error = 0;
    const Extended result = scale_by_power_of_ten(v, m);
    return {result, take_pending_float_error(test_arithmetic())};
  }

  std::optional<std::string> formatted_on(const Engine& engine, single x, int n) {
    select_engine(engine);
    const std::optional<NumberText> text = format_number(load(x), n);
    // No text is a result too: the engines must agree on when a number cannot be printed.
    if (!text) return std::nullopt;
    return std::string(text->characters.data(), text->length);
  }

  ParsedNumber parsed_on(const Engine& engine, const std::string& text) {
    select_engine(engine);
    // The engine is passed directly here, not through a wrapper. The 16-bit length is ample for
    // random_number_text, whose texts stay below 100 characters.
    return parse_number(test_arithmetic().engine,
                        reinterpret_cast<const std::uint8_t*>(text.data()),
                        static_cast<std::uint16_t>(text.size()));
  }

  /// Random singles up to the biased exponent `largest_exponent`, printed
  /// with 7 digits and with random counts of digits.
  void expect_same_texts(std::uint64_t seed, int largest_exponent) {
    test::OperandSource source(seed);
    for (int i = 0; i < kRandomCases; ++i) {
      const auto exponent = static_cast<std::uint32_t>(source.between(0, largest_exponent));
      // The mask keeps the sign and the 23 fraction bits of the random word and clears the
      // exponent, which is then put in: 127 gives magnitudes from 1 to just below 2.
      const auto bits = (static_cast<std::uint32_t>(source.bits()) & 0x807FFFFFu) | exponent << 23;
      const single x = std::bit_cast<single>(bits);
      // Every third case draws its count of digits; the others use 7.
      const int n = i % 3 == 0 ? source.between(1, 18) : 7;
      ASSERT_EQ(formatted_on(*native, x, n), formatted_on(emulation, x, n))
          << bits << " with " << n << " digits";
    }
  }

  const Engine* native = nullptr;
  const Engine& emulation = emulation_engine();
};

std::string bits_text(single s) {
  return std::to_string(std::bit_cast<std::uint32_t>(s));
}

TEST_F(EngineDifferential, EveryWholeTempo) {
  if (native == nullptr) GTEST_SKIP() << "no x87 unit on this host";
  for (int bpm = 1; bpm <= 32764; ++bpm) {
    const auto tempo = static_cast<single>(bpm);
    ASSERT_EQ(delays_on(*native, tempo), delays_on(emulation, tempo)) << "bpm " << bpm;
  }
}

TEST_F(EngineDifferential, RandomFractionalTempos) {
  if (native == nullptr) GTEST_SKIP() << "no x87 unit on this host";
  test::OperandSource source(0x7E4D0001);
  // Positive singles are ordered like their bit patterns, so a random offset from the pattern of
  // 1.0 stays within 1 to 32764, and the + 1 lets the upper end itself be drawn. Small tempos come
  // up as often as large ones, since each power of two has equally many patterns.
  for (int i = 0; i < kRandomCases; ++i) {
    // Half the tempos inside the range, half anywhere at all.
    const single tempo =
        source.coin()
            ? std::bit_cast<single>(std::bit_cast<std::uint32_t>(1.0f) +
                                    static_cast<std::uint32_t>(
                                        source.bits() % (std::bit_cast<std::uint32_t>(32764.0f) -
                                                         std::bit_cast<std::uint32_t>(1.0f) + 1)))
            : std::bit_cast<single>(source.single_bits());
    ASSERT_EQ(delays_on(*native, tempo), delays_on(emulation, tempo)) << bits_text(tempo);
  }
}

TEST_F(EngineDifferential, ScalingOfOneAndOfRandomValuesForEveryPower) {
  if (native == nullptr) GTEST_SKIP() << "no x87 unit on this host";
  test::OperandSource source(0x7E4D0002);
  // The braces' type picks the integer overload; a bare 1 would be ambiguous between the two
  // loads.
  const Extended one = load(std::int64_t{1});
  for (int m = -8192; m <= 8192; ++m) {
    const auto power = static_cast<std::int16_t>(m);
    ASSERT_EQ(scaled_on(*native, one, power), scaled_on(emulation, one, power)) << "m " << m;
    // Of the four random values for each power, the first is a loaded single and the rest are
    // operands of the full extended format.
    for (int i = 0; i < 4; ++i) {
      const Extended v =
          i == 0 ? load(std::bit_cast<single>(source.single_bits())) : source.operand();
      ASSERT_EQ(scaled_on(*native, v, power), scaled_on(emulation, v, power))
          << "m " << m << " of " << test::hex(v);
    }
  }
}

TEST_F(EngineDifferential, FormatNumberOnRandomSinglesBelowTwoToThe46) {
  if (native == nullptr) GTEST_SKIP() << "no x87 unit on this host";
  // The biased exponent 127 + 45 stands for 2^45, and the fraction brings the value up to just
  // below 2^46.
  expect_same_texts(0x7E4D0003, 127 + 45);
}

TEST_F(EngineDifferential, FormatNumberOnRandomSinglesAcrossTheWholeRange) {
  if (native == nullptr) GTEST_SKIP() << "no x87 unit on this host";
  // The exponent 255 brings in the infinities and NaNs.
  expect_same_texts(0x7E4D0005, 255);
}

/// A random number as a user might type it, or mistype it.
std::string random_number_text(test::OperandSource& source) {
  std::string text;
  if (source.between(0, 9) == 0) {
    const char* radix[] = {"&H", "&h", "&O", "&Q", "&B", "&"};
    text = radix[source.between(0, 5)];
    for (int digits = source.between(0, 6); digits > 0; --digits) {
      // The G at the end is no digit in any of these bases, and most of the others are too large
      // for octal or binary, so many texts break off midway.
      text += "0123456789ABCDEFabcdefG"[source.between(0, 22)];
    }
    return text;
  }
  const int sign = source.between(0, 3);
  if (sign == 1) text += '-';
  if (sign == 2) text += '+';
  const int leading_zeros = source.between(0, 4) == 0 ? source.between(1, 30) : 0;
  text.append(static_cast<std::size_t>(leading_zeros), '0');
  const int digits = source.between(0, 26);
  // -1 leaves the point out, and a point equal to digits goes behind the last one; with no digits
  // at all that gives a lone ".".
  const int point = source.between(-1, digits);
  for (int i = 0; i < digits; ++i) {
    if (i == point) text += '.';
    text += static_cast<char>('0' + source.between(0, 9));
  }
  if (point == digits) text += '.';
  if (source.coin()) {
    text += "EeDd"[source.between(0, 3)];
    const int exponent_sign = source.between(0, 2);
    if (exponent_sign == 1) text += '-';
    if (exponent_sign == 2) text += '+';
    // Exponents up to five digits reach past both ends of the range.
    const int exponent =
        source.between(0, 3) == 0 ? source.between(0, 99999) : source.between(0, 60);
    // One exponent in ten stays without digits, as in "1E+".
    if (source.between(0, 9) != 0) text += std::to_string(exponent);
  }
  // A stray character behind the number tests where the reading stops, which the caller compares
  // as consumed.
  if (source.between(0, 4) == 0) text += " ,x.5e"[source.between(0, 5)];
  return text;
}

TEST_F(EngineDifferential, ParseNumberOnRandomText) {
  if (native == nullptr) GTEST_SKIP() << "no x87 unit on this host";
  test::OperandSource source(0x7E4D0004);
  for (int i = 0; i < kRandomCases; ++i) {
    const std::string text = random_number_text(source);
    const ParsedNumber a = parsed_on(*native, text), b = parsed_on(emulation, text);
    ASSERT_EQ(a.value, b.value) << '"' << text << '"';
    ASSERT_EQ(a.consumed, b.consumed) << '"' << text << '"';
  }
}

// --- Digests: the emulation gives the x87 unit's bits on every host ----------

// Taken with the native engine on the x87 unit.
constexpr std::uint64_t kEveryTempoDigest = 11880896523320461477u;
// Covers the value and the pending error for each power from -8192 to 8192, in that order.
constexpr std::uint64_t kScalingOfOneDigest = 661030516983167381u;

TEST_F(EngineDifferential, EveryWholeTempoGivesTheDigestOfTheX87Unit) {
  for (const Engine* engine : {native, &emulation}) {
    // Without an x87 unit only the native round is left out: unlike the comparisons above, the
    // test still runs and holds the emulation to the stored digest.
    if (engine == nullptr) continue;
    Digest digest;
    for (int bpm = 1; bpm <= 32764; ++bpm) {
      // Only the variables enter the digest, not the range verdict or the pending error.
      for (std::uint32_t bits : delays_on(*engine, static_cast<single>(bpm)).variables) {
        digest.add(bits);
      }
    }
    EXPECT_EQ(digest.value(), kEveryTempoDigest) << engine->name();
  }
}

TEST_F(EngineDifferential, ScalingOfOneGivesTheDigestOfTheX87Unit) {
  for (const Engine* engine : {native, &emulation}) {
    if (engine == nullptr) continue;
    Digest digest;
    // Selected before the load, so that the one, too, comes from the engine under test.
    select_engine(*engine);
    const Extended one = load(std::int64_t{1});
    for (int m = -8192; m <= 8192; ++m) {
      const Scaled s = scaled_on(*engine, one, static_cast<std::int16_t>(m));
      digest.add(s.value);
      digest.add(s.pending_error);
    }
    EXPECT_EQ(digest.value(), kScalingOfOneDigest) << engine->name();
  }
}

}  // namespace
}  // namespace bpm
