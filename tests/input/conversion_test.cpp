// The input conversion: numbers and strings taken from a typed line as the
// form reads them.
#include "numbers/number_reading.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <utility>

#include "input/line_editor.hpp"
#include "numbers/arithmetic.hpp"
#include "numbers/float_errors.hpp"
#include "pc/coprocessor.hpp"
#include "strings/string_values.hpp"
#include "tests/form_support/form_services.hpp"
#include "tests/form_support/program_run.hpp"
#include "tests/numbers/bit_arithmetic.hpp"

namespace bpm {
namespace {

// Sign and exponent word first, then the 64-bit significand, so 1 prints as 3FFF:8000000000000000.
// Comparing this text tells 0 from -0, which a numeric comparison would call equal, and a failure
// shows both patterns.
std::string bits_of(Extended x) {
  char text[32];
  std::snprintf(text, sizeof text, "%04X:%016llX", x.sign_exponent,
                static_cast<unsigned long long>(x.significand));
  return text;
}

constexpr Extended kZero = {0, 0};
constexpr Extended kNegativeZero = {0, 0x8000};
// 407Eh less the bias 3FFFh is 127, and the significand holds just its leading bit. This is the
// result expected for a decimal whose exponent is too large.
constexpr Extended kTwoToThe127 = {0x8000000000000000u, 0x407E};

/// What the items after the current one would see.
std::string unread() {
  const InputLineBuffer& line = input_line();
  // The length is passed explicitly, so a NUL byte in the rest of the line does not cut it short.
  return std::string(reinterpret_cast<const char*>(line.bytes.data()) + line.position,
                     line.remaining);
}

class InputConversion : public ::testing::Test {
 protected:
  void SetUp() override { run.prepare(); }

  std::string string_item() {
    input_string_item();
    const StringView item = top_string();
    std::string text(item.length, '\0');
    // The bytes are copied while the string is still on top; after pop_string the view must not be
    // used.
    for (std::uint16_t i = 0; i < item.length; ++i) text[i] = static_cast<char>(item.bytes[i]);
    pop_string();
    return text;
  }

  test::ProgramRun run;
};

TEST_F(InputConversion, TypedTempoGivesItsValue) {
  struct Case {
    std::string typed;
    Extended value;
    std::string left_unread;
  };
  const Extended one = load(single{1}), twelve = load(single{12}), hundred = load(single{100});
  const Extended one_twenty = load(single{120}), seven = load(single{7}), five = load(single{5});
  // The first byte that cannot continue the number ends it. A comma or blank there is consumed as
  // the separator ("1,2" leaves "2"), any other byte stays ("12abc" leaves "abc"). A sign followed
  // by something else still counts, giving -0 for "- 5". Hexadecimal, octal and binary digits form
  // a signed 16-bit value: &HFFFF is -1, and &H10000 no longer fits and gives 0. 1e39 is beyond a
  // single but is kept, since the item is an extended value.
  const Case cases[] = {
      {"120", one_twenty, ""},
      {"  120 ", one_twenty, ""},
      {"1e2", hundred, ""},
      {"12abc", twelve, "abc"},
      {"", kZero, ""},
      {"1,2", one, "2"},
      {"-5", negated(five), ""},
      {"+7", seven, ""},
      {".5", {0x8000000000000000u, 0x3FFE}, ""},
      {"5.", five, ""},
      {"0.05", {0xCCCCCCCCCCCCCCCDu, 0x3FFA}, ""},
      {"1.2.3", {0x999999999999999Au, 0x3FFF}, ".3"},
      {"1 2", one, "2"},
      {"1e", one, ""},
      {"1e-2", {0xA3D70A3D70A3D70Au, 0x3FF8}, ""},
      {"2.5D1", load(single{25}), ""},
      {"120!", one_twenty, "!"},
      {"- 5", kNegativeZero, "5"},
      {"--5", kNegativeZero, "-5"},
      {"abc", kZero, "abc"},
      {"e5", kZero, "e5"},
      {"&H1F", load(single{31}), ""},
      {"&h1f", load(single{31}), ""},
      {"&17", load(single{15}), ""},
      {"&O17", load(single{15}), ""},
      {"&Q17", load(single{15}), ""},
      {"&B101", five, ""},
      {"&HFFFF", negated(one), ""},
      {"&H10000", kZero, ""},
      {"&H", kZero, ""},
      {"1e39", {0xBC143FA4E250EB31u, 0x4080}, ""},
      {"1E5000", kTwoToThe127, ""},
      {"1E-5000", kZero, ""},
      {std::string("\0"
                   "120",
                   4),
       kZero,
       std::string("\0"
                   "120",
                   4)},
  };
  for (const Case& c : cases) {
    fill_input_line(c.typed);
    EXPECT_EQ(bits_of(input_number_item()), bits_of(c.value)) << '"' << c.typed << '"';
    // Must follow the take above, which moves the position that unread() starts from.
    EXPECT_EQ(unread(), c.left_unread) << '"' << c.typed << '"';
  }
}

TEST_F(InputConversion, DigitsAfterTheEighteenthAreTruncated) {
  const Extended eighteen_digits = load(std::int64_t{123456789012345678});
  const Extended times_100 = {0xAB54A98CEB1F0A78u, 0x403E};  // 12345678901234567800, exact
  const std::pair<std::string, Extended> cases[] = {
      {"12345678901234567891", times_100},
      {"12345678901234567899", times_100},  // truncated, not rounded
      {"1234567890123456789e1", times_100},
      {"123456789012345678.99", eighteen_digits},
      {"0.12345678901234567899e18", eighteen_digits},
  };
  for (const auto& [typed, value] : cases) {
    const ParsedNumber parsed =
        parse_number(coprocessor().engine, reinterpret_cast<const std::uint8_t*>(typed.data()),
                     static_cast<std::uint16_t>(typed.size()));
    EXPECT_EQ(bits_of(parsed.value), bits_of(value)) << typed;
    EXPECT_EQ(parsed.consumed, typed.size()) << typed;
  }
}

TEST_F(InputConversion, DecimalEdges) {
  struct Case {
    std::string typed;
    Extended value;
    std::uint16_t consumed;
  };
  const Case cases[] = {
      // The exponent is held at 9999 and the decimal exponent bounds the value.
      {"1E99999999999", kTwoToThe127, 13},
      {"-1E5000", negated(kTwoToThe127), 7},
      {"1E4932", kTwoToThe127, 6},
      {"-1E-5000", kNegativeZero, 8},
      {"0.001E-4931", kZero, 11},
      // All mantissa digits zero: 0, the exponent consumed all the same.
      {"000E5000", kZero, 8},
      {"-0", kNegativeZero, 2},
      {"-.", kNegativeZero, 2},
      {".", kZero, 1},
      {"+", kZero, 1},
      {"1e+", load(single{1}), 3},
      {"1E+2x", load(single{100}), 4},
      // Leading zeros after the point move it; they are not significant digits.
      {"0.000000000000000000001234", {0xBA7A10115CFF45FDu, 0x3FB9}, 26},
      {"&", kZero, 1},
      {"&X", kZero, 1},
      {"&777777", kZero, 7},  // the sixth digit passes 16 bits and is consumed
      {"&o100000", load(std::int64_t{-32768}), 8},
      {"&B1111111111111111", load(std::int64_t{-1}), 18},
      {"&H12G", load(std::int64_t{0x12}), 4},
      {"-&H1", kNegativeZero, 1},
  };
  for (const Case& c : cases) {
    const ParsedNumber parsed =
        parse_number(coprocessor().engine, reinterpret_cast<const std::uint8_t*>(c.typed.data()),
                     static_cast<std::uint16_t>(c.typed.size()));
    EXPECT_EQ(bits_of(parsed.value), bits_of(c.value)) << c.typed;
    EXPECT_EQ(parsed.consumed, c.consumed) << c.typed;
  }
}

TEST_F(InputConversion, APowerOfTenBeyondTheRangeGivesZeroAndLeavesNoErrorPending) {
  // 18 digits with a decimal exponent near -4932 need 10^4950, which no
  // extended value holds.
  for (const std::string typed : {"123456789012345678E-4950", "-999999999999999999E-4950"}) {
    const ParsedNumber parsed =
        parse_number(coprocessor().engine, reinterpret_cast<const std::uint8_t*>(typed.data()),
                     static_cast<std::uint16_t>(typed.size()));
    EXPECT_TRUE(is_zero(parsed.value)) << typed;
    EXPECT_EQ(coprocessor().pending_error, 0) << typed;
  }
}

TEST(InputConversionInTheProgram, AnUnderflowingTempoIsRejectedAndTheNextOneAnswered) {
  test::ProgramRun run;
  run.keys.add("123456789012345678E-4950\r120\rN\r");
  EXPECT_EQ(run.run(), 0);
  // The tempo read as 0 is refused first, and the tail "nd 32764" of the error line shows that it
  // was. The 120 that follows is answered with 60000 / 120 = 500 ms.
  EXPECT_EQ(run.display.text(18, 19, 57), " 500 ms delay time per 1/4 notend 32764");
  // A 1/64 note is a sixteenth of a 1/4 note: 500 / 16 = 31.25, shown as 31.
  EXPECT_EQ(run.display.text(22, 19, 49), " 31 ms delay time per 1/64 note");
}

TEST_F(InputConversion, BlanksAroundANumberItemAndItsComma) {
  fill_input_line("\t 12 \n, 34 ,");
  EXPECT_EQ(bits_of(input_number_item()), bits_of(load(single{12})));
  // A number item also takes the blanks around its comma, here the line feed before it and the
  // space after it. A quoted string item leaves the blank after the comma for the next item.
  EXPECT_EQ(unread(), "34 ,");
  EXPECT_EQ(bits_of(input_number_item()), bits_of(load(single{34})));
  EXPECT_EQ(unread(), "");
  EXPECT_EQ(bits_of(input_number_item()), bits_of(kZero));  // a missing item is 0
}

TEST_F(InputConversion, TypedAnswerGivesItsString) {
  struct Case {
    std::string typed;
    std::string item;
    std::string left_unread;
  };
  // Blanks before an item are skipped, but those after an unquoted one belong to it, so "N " keeps
  // its space. A quotation mark counts only as the first character: there it protects commas and
  // may lack its closing partner, while inside N"x" it is ordinary text. The comma after a closing
  // mark is consumed only if nothing but blanks precede it.
  const Case cases[] = {
      {"N", "N", ""},
      {"n", "n", ""},
      {"no", "no", ""},
      {" N", "N", ""},
      {"N ", "N ", ""},
      {"\"N\"", "N", ""},
      {"\"N", "N", ""},
      {"N,Y", "N", "Y"},
      {"\"A, B\"", "A, B", ""},
      {"", "", ""},
      {"\t\nN", "N", ""},
      {"N\"x\"", "N\"x\"", ""},
      {"\"N\"  , Y", "N", " Y"},  // the next item skips its own blanks
      {"\"N\"x,Y", "N", "x,Y"},   // text after the closing mark stays
      {"\"\"", "", ""},
      {std::string("\0N", 2), std::string("\0N", 2), ""},  // a NUL is no blank
  };
  for (const Case& c : cases) {
    fill_input_line(c.typed);
    EXPECT_EQ(string_item(), c.item) << '"' << c.typed << '"';
    EXPECT_EQ(unread(), c.left_unread) << '"' << c.typed << '"';
  }
}

// The first take uses up the line, and a further one yields an empty string rather than failing,
// as a missing number yields 0.
TEST_F(InputConversion, MissingStringItemIsEmpty) {
  fill_input_line("N");
  EXPECT_EQ(string_item(), "N");
  EXPECT_EQ(string_item(), "");
}

}  // namespace
}  // namespace bpm
