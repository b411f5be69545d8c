// Code page 437: every glyph and its way back, the ASCII stand-ins and the
// aliases.
#include "pc/cp437.hpp"

#include <gtest/gtest.h>

namespace bpm {
namespace {

TEST(CodePage437, EveryGlyphLeadsBackToItsByte) {
  for (int byte = 0x01; byte <= 0xFE; ++byte) {
    const auto b = static_cast<std::uint8_t>(byte);
    EXPECT_EQ(cp437_from_unicode(cp437_glyph(b)), b) << "byte " << byte;
  }
}

TEST(CodePage437, NulAndFfAreBlankAndTheBlankIsTypedAs20) {
  EXPECT_EQ(cp437_glyph(0x00), U' ');
  EXPECT_EQ(cp437_glyph(0xFF), U' ');
  EXPECT_EQ(cp437_from_unicode(U' '), 0x20);
  EXPECT_EQ(cp437_from_unicode(U'\u00A0'), 0xFF);
}

TEST(CodePage437, GlyphsOfTheFrameTheControlsAndTheLetters) {
  const std::pair<std::uint8_t, std::string_view> glyphs[] = {
      {0xDA, "┌"}, {0xC4, "─"}, {0xBF, "┐"}, {0xB3, "│"}, {0xC0, "└"}, {0xD9, "┘"},
      {0x03, "♥"}, {0x01, "☺"}, {0x1B, "←"}, {0x7F, "⌂"}, {0x82, "é"}, {0xE1, "ß"},
      {0xFE, "■"}, {0xB0, "░"}, {0x41, "A"}, {0x00, " "}, {0xFF, " "},
  };
  for (const auto& [byte, utf8] : glyphs) {
    EXPECT_EQ(cp437_glyph_bytes(byte, GlyphForm::utf8), utf8) << int{byte};
  }
}

TEST(CodePage437, AsciiStandInsArePrintableAsciiAndKeepAsciiItself) {
  for (int byte = 0; byte < 256; ++byte) {
    const std::string_view shown =
        cp437_glyph_bytes(static_cast<std::uint8_t>(byte), GlyphForm::ascii);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_GE(shown[0], 0x20);
    EXPECT_LT(shown[0], 0x7F);
    if (byte >= 0x20 && byte < 0x7F) {
      EXPECT_EQ(shown[0], byte);
    }
  }
}

TEST(CodePage437, NoStandInChangesWhatATypedLineSays) {
  // What a line reads: a number's digits, signs, point and exponent letters,
  // the comma between items, the ampersand with its radix letters and hex
  // digits, and the answer N.
  constexpr std::string_view kRead = "0123456789+-.,&EeDdHhOoQqBbAaCcFfNn";
  for (int byte = 0; byte < 256; ++byte) {
    const bool ascii_itself = byte >= 0x20 && byte < 0x7F;
    const bool blank_in_every_form = byte == 0x00 || byte == 0xFF;
    const bool frame_piece = byte >= 0xB3 && byte <= 0xDA;
    if (ascii_itself || blank_in_every_form || frame_piece) continue;
    const std::string_view shown =
        cp437_glyph_bytes(static_cast<std::uint8_t>(byte), GlyphForm::ascii);
    EXPECT_EQ(kRead.find(shown), std::string_view::npos) << "byte " << byte << " shows " << shown;
  }
  const std::pair<std::uint8_t, std::string_view> stand_ins[] = {
      // The frame keeps its look.
      {0xDA, "+"},
      {0xC4, "-"},
      {0xBF, "+"},
      {0xB3, "|"},
      {0xC0, "+"},
      {0xD9, "+"},
      {0xCD, "="},
      // Near looks that say nothing else.
      {0x81, "u"},
      {0xA1, "i"},
      {0x9C, "L"},
      {0x07, "*"},
      {0xFA, "*"},
      {0xF6, "/"},
      {0xB0, "#"},
      // Looks that would say something else.
      {0xAB, "?"},  // 1/2, not 2
      {0xAC, "?"},  // 1/4, not 4
      {0xFD, "?"},  // a square, not 2
      {0xEC, "?"},  // infinity, not 8
      {0xF1, "?"},  // plus-minus, not +
      {0xAA, "?"},  // not, not -
      {0x82, "?"},  // e acute, not the exponent e
      {0xEB, "?"},  // delta, not the exponent d
      {0x87, "?"},  // c cedilla, not the hex digit c
      {0xE1, "?"},  // sharp s, not the radix B
      {0x94, "?"},  // o umlaut, not the radix o
      {0xA4, "?"},  // n tilde, not the answer n
      {0xF9, "*"},  // a bullet, not the point
      {0x1D, "?"},  // a double arrow, typed as Ctrl+], not -
  };
  for (const auto& [byte, shown] : stand_ins) {
    EXPECT_EQ(cp437_glyph_bytes(byte, GlyphForm::ascii), shown) << int{byte};
  }
}

TEST(CodePage437, CharactersOutsideTheCodePageHaveNoByte) {
  EXPECT_EQ(cp437_from_unicode(U'€'), std::nullopt);
  EXPECT_EQ(cp437_from_unicode(U'\u0080'), std::nullopt);
  EXPECT_EQ(cp437_from_unicode(U'\U0001F600'), std::nullopt);
}

}  // namespace
}  // namespace bpm
