/*
 * Checks the mapping between code page 437 bytes and Unicode in both directions, and the text that
 * stands for a byte in UTF-8 or ASCII form. Loops over the byte range test the general rules, and
 * short tables pin single glyphs.
 */
#include "platform/cp437.hpp"

#include <gtest/gtest.h>

namespace bpm {
namespace {

TEST(CodePage437, EveryGlyphLeadsBackToItsByte) {
  // 0x00 and 0xFF are left out because both show as a plain blank, which leads back to 0x20.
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
    // Where char is signed, a byte above 0x7F is negative and fails here.
    EXPECT_GE(shown[0], 0x20);
    EXPECT_LT(shown[0], 0x7F);
    if (byte >= 0x20 && byte < 0x7F) {
      EXPECT_EQ(shown[0], byte);
    }
  }
  EXPECT_EQ(cp437_glyph_bytes(0xDA, GlyphForm::ascii), "+");
  EXPECT_EQ(cp437_glyph_bytes(0xC4, GlyphForm::ascii), "-");
  EXPECT_EQ(cp437_glyph_bytes(0xB3, GlyphForm::ascii), "|");
  EXPECT_EQ(cp437_glyph_bytes(0xD9, GlyphForm::ascii), "+");
  EXPECT_EQ(cp437_glyph_bytes(0x82, GlyphForm::ascii), "e");
}

TEST(CodePage437, CharactersOutsideTheCodePageHaveNoByte) {
  EXPECT_EQ(cp437_from_unicode(U'€'), std::nullopt);
  // 0x80 is a byte of the code page, but the code point U+0080 is a control character, so a number
  // below 256 must not pass through unchanged.
  EXPECT_EQ(cp437_from_unicode(U'\u0080'), std::nullopt);
  EXPECT_EQ(cp437_from_unicode(U'\U0001F600'), std::nullopt);
}

}  // namespace
}  // namespace bpm
