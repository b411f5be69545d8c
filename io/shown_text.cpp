// Text from outside made safe to show: controls and invisible characters as
// escapes, the length cut to 64 characters.
#include "io/shown_text.hpp"

#include <cstdint>
#include <optional>

#include "io/utf8.hpp"

namespace bpm {

namespace {

/// A code point as valid UTF-8 gives it, or none at a byte that starts no
/// valid sequence (overlong forms, surrogates and values beyond U+10FFFF
/// included).
struct Decoded {
  char32_t code_point = 0;
  /// The bytes it takes; 0 when the byte at the front is not valid UTF-8.
  std::size_t length = 0;
};

Decoded decode_utf8(std::string_view text) {
  const std::optional<Utf8Lead> lead = utf8_lead(static_cast<std::uint8_t>(text.front()));
  if (!lead || text.size() <= lead->continuations) return {};
  char32_t code_point = lead->bits;
  std::uint8_t low = lead->low, high = lead->high;
  for (std::size_t i = 1; i <= lead->continuations; ++i) {
    const auto b = static_cast<std::uint8_t>(text[i]);
    if (b < low || b > high) return {};
    code_point = code_point << 6 | (b & 0x3Fu);
    low = 0x80;
    high = 0xBF;
  }
  return {code_point, lead->continuations + std::size_t{1}};
}

/// A range of code points that a message shows as escapes.
struct Hidden {
  char32_t first, last;
};

/// The C1 controls, the controls that reorder text on the screen, and the
/// format characters that show nothing or break a line where none is seen.
constexpr Hidden kHidden[] = {
    {0x0080, 0x009F},    // C1 controls
    {0x00AD, 0x00AD},    // soft hyphen
    {0x061C, 0x061C},    // Arabic letter mark
    {0x200B, 0x200D},    // zero width space, non-joiner and joiner
    {0x200E, 0x200F},    // left-to-right and right-to-left marks
    {0x2028, 0x2029},    // line and paragraph separators
    {0x202A, 0x202E},    // bidirectional embeddings and overrides
    {0x2060, 0x2060},    // word joiner
    {0x2066, 0x2069},    // bidirectional isolates
    {0xFEFF, 0xFEFF},    // zero width no-break space, the byte order mark
    {0xFFF9, 0xFFFB},    // interlinear annotation marks
    {0xE0000, 0xE007F},  // tag characters
};

bool hidden(char32_t c) {
  for (const Hidden& range : kHidden) {
    if (c >= range.first && c <= range.last) return true;
  }
  return false;
}

constexpr char kHexDigits[] = "0123456789abcdef";

}  // namespace

std::size_t character_count(std::string_view text, bool utf8_locale) {
  std::size_t count = 0;
  while (!text.empty()) {
    const auto lead = static_cast<std::uint8_t>(text.front());
    const std::size_t length = lead >= 0x80 && utf8_locale ? decode_utf8(text).length : 1;
    text.remove_prefix(length == 0 ? 1 : length);
    ++count;
  }
  return count;
}

ShownText::ShownText(std::string_view text, bool utf8_locale) {
  const auto put = [this](char c) { bytes_[length_++] = c; };
  const auto put_hex = [&put](std::uint32_t value, int digits) {
    for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4)
      put(kHexDigits[(value >> shift) & 15]);
  };
  std::size_t shown = 0;
  while (!text.empty()) {
    if (shown == kMostCharacters) {
      put('.');
      put('.');
      put('.');
      return;
    }
    ++shown;
    const auto lead = static_cast<std::uint8_t>(text.front());
    if (lead >= 0x20 && lead < 0x7F) {
      put(text.front());
      text.remove_prefix(1);
      continue;
    }
    const Decoded decoded = lead >= 0x80 && utf8_locale ? decode_utf8(text) : Decoded{};
    if (decoded.length == 0) {
      put('\\');
      put('x');
      put_hex(lead, 2);
      text.remove_prefix(1);
    } else if (hidden(decoded.code_point)) {
      const char32_t c = decoded.code_point;
      put('\\');
      put('u');
      put('{');
      put_hex(c, c > 0xFFFF ? 5 : c > 0xFF ? 4 : 2);
      put('}');
      text.remove_prefix(decoded.length);
    } else {
      for (std::size_t i = 0; i < decoded.length; ++i) put(text[i]);
      text.remove_prefix(decoded.length);
    }
  }
}

}  // namespace bpm
