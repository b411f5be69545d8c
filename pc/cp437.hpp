// Code page 437, the form's character set: the glyph of each byte and the
// byte of each character.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace bpm {

/// How the terminal is able to show the glyphs of code page 437.
enum class GlyphForm : std::uint8_t {
  /// Each byte as its own Unicode glyph, UTF-8 encoded.
  utf8,
  /// Plain ASCII stand-ins, for a terminal whose locale is not UTF-8.
  ascii,
};

/// The Unicode glyph shown for a code page 437 byte (0x00 and 0xFF show as a blank).
char32_t cp437_glyph(std::uint8_t byte);

/// The bytes that show a code page 437 byte on the terminal in the given form.
std::string_view cp437_glyph_bytes(std::uint8_t byte, GlyphForm form);

/// The code page 437 byte for a Unicode character, or none when the code page lacks it.
std::optional<std::uint8_t> cp437_from_unicode(char32_t character);

}  // namespace bpm
