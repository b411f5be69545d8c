// The tables of code page 437: its glyphs, their ASCII stand-ins, and the
// way back from Unicode.
#include "pc/cp437.hpp"

#include <algorithm>
#include <array>
#include <string>
#include <utility>

namespace bpm {

namespace {

// The glyph of every byte, sixteen to a line. The control range 0x01-0x1F and
// 0x7F have their graphic forms, since the screen shows every byte as a glyph;
// 0x00 and 0xFF look like a blank.
// clang-format off
constexpr std::array<char32_t, 256> kGlyphs = {
    // 0x00
    U' ', U'☺', U'☻', U'♥', U'♦', U'♣', U'♠', U'•', U'◘', U'○', U'◙', U'♂', U'♀', U'♪', U'♫', U'☼',
    // 0x10
    U'►', U'◄', U'↕', U'‼', U'¶', U'§', U'▬', U'↨', U'↑', U'↓', U'→', U'←', U'∟', U'↔', U'▲', U'▼',
    // 0x20
    U' ', U'!', U'"', U'#', U'$', U'%', U'&', U'\'', U'(', U')', U'*', U'+', U',', U'-', U'.', U'/',
    // 0x30
    U'0', U'1', U'2', U'3', U'4', U'5', U'6', U'7', U'8', U'9', U':', U';', U'<', U'=', U'>', U'?',
    // 0x40
    U'@', U'A', U'B', U'C', U'D', U'E', U'F', U'G', U'H', U'I', U'J', U'K', U'L', U'M', U'N', U'O',
    // 0x50
    U'P', U'Q', U'R', U'S', U'T', U'U', U'V', U'W', U'X', U'Y', U'Z', U'[', U'\\', U']', U'^', U'_',
    // 0x60
    U'`', U'a', U'b', U'c', U'd', U'e', U'f', U'g', U'h', U'i', U'j', U'k', U'l', U'm', U'n', U'o',
    // 0x70
    U'p', U'q', U'r', U's', U't', U'u', U'v', U'w', U'x', U'y', U'z', U'{', U'|', U'}', U'~', U'⌂',
    // 0x80
    U'Ç', U'ü', U'é', U'â', U'ä', U'à', U'å', U'ç', U'ê', U'ë', U'è', U'ï', U'î', U'ì', U'Ä', U'Å',
    // 0x90
    U'É', U'æ', U'Æ', U'ô', U'ö', U'ò', U'û', U'ù', U'ÿ', U'Ö', U'Ü', U'¢', U'£', U'¥', U'₧', U'ƒ',
    // 0xA0
    U'á', U'í', U'ó', U'ú', U'ñ', U'Ñ', U'ª', U'º', U'¿', U'⌐', U'¬', U'½', U'¼', U'¡', U'«', U'»',
    // 0xB0
    U'░', U'▒', U'▓', U'│', U'┤', U'╡', U'╢', U'╖', U'╕', U'╣', U'║', U'╗', U'╝', U'╜', U'╛', U'┐',
    // 0xC0
    U'└', U'┴', U'┬', U'├', U'─', U'┼', U'╞', U'╟', U'╚', U'╔', U'╩', U'╦', U'╠', U'═', U'╬', U'╧',
    // 0xD0
    U'╨', U'╤', U'╥', U'╙', U'╘', U'╒', U'╓', U'╫', U'╪', U'┘', U'┌', U'█', U'▄', U'▌', U'▐', U'▀',
    // 0xE0
    U'α', U'ß', U'Γ', U'π', U'Σ', U'σ', U'µ', U'τ', U'Φ', U'Θ', U'Ω', U'δ', U'∞', U'φ', U'ε', U'∩',
    // 0xF0
    U'≡', U'±', U'≥', U'≤', U'⌠', U'⌡', U'÷', U'≈', U'°', U'∙', U'·', U'√', U'ⁿ', U'²', U'■', U' ',
};
// clang-format on

// Stand-ins for a terminal that cannot show the glyphs: each character's
// nearest ASCII look, or `?` where that look would change what a typed line
// says. A line reads digits, signs, the point, the comma, the ampersand with
// its radix letters (H, O, Q, B) and hex digits (A-F), the exponent letters
// E and D, and the answer N, in either case: a typed é must not show as the e
// of 1e5, nor ½ as a 2. 0x00 and 0xFF are blanks in every form. The frame
// pieces 0xB3-0xDA keep +, - and |, the look of the form's frame; they are
// never typed here, as the locale that brings stand-ins has the keys read as
// ISO 8859-1, which has no box drawing characters.
// clang-format off
constexpr std::string_view kAsciiStandIns =
    " ??*****#*#m???*"   // 0x00
    "><|!PS_|^v><L?^v"   // 0x10
    // 0x20-0x7E: ASCII itself; 0x7F
    " !\"#$%&'()*+,-./"
    "0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~^"
    "?u?????????iii??"   // 0x80
    "??????uuy?U?LYP?"   // 0x90
    "?i?u????????\?!<>"  // 0xA0 (\? keeps ??! from reading as a trigraph)
    "###|++++++|+++++"   // 0xB0
    "++++-++++++++=++"   // 0xC0
    "+++++++++++#####"   // 0xD0
    "??GpSsut?T??????"   // 0xE0
    "=?><()/~?**v??# ";  // 0xF0
// clang-format on
static_assert(kAsciiStandIns.size() == 256);

// Characters that the code page shows with a glyph it shares with another
// character: typing either gives the byte.
constexpr std::pair<char32_t, std::uint8_t> kAliases[] = {
    {U'\u00A0', 0xFF},  // no-break space
    {U'β', 0xE1},       // the sharp s doubles as beta
    {U'μ', 0xE6},       // Greek mu, beside the micro sign
    {U'Ω', 0xEA},       // ohm sign, beside Greek omega
};

void append_utf8(std::string& out, char32_t c) {
  const auto byte = [](char32_t value) {
    return static_cast<char>(static_cast<unsigned char>(value));
  };
  if (c < 0x80) {
    out += byte(c);
  } else if (c < 0x800) {
    out += byte(0xC0 | (c >> 6));
    out += byte(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += byte(0xE0 | (c >> 12));
    out += byte(0x80 | ((c >> 6) & 0x3F));
    out += byte(0x80 | (c & 0x3F));
  } else {
    out += byte(0xF0 | (c >> 18));
    out += byte(0x80 | ((c >> 12) & 0x3F));
    out += byte(0x80 | ((c >> 6) & 0x3F));
    out += byte(0x80 | (c & 0x3F));
  }
}

struct Utf8Glyphs {
  std::array<std::string, 256> bytes;
  Utf8Glyphs() {
    for (std::size_t i = 0; i < bytes.size(); ++i) append_utf8(bytes[i], kGlyphs[i]);
  }
};

/// Unicode to code page 437, sorted by character for a binary search.
struct ReverseTable {
  std::array<std::pair<char32_t, std::uint8_t>, 256 - 2 + std::size(kAliases)> entries{};
  ReverseTable() {
    std::size_t next = 0;
    for (std::size_t i = 0; i < kGlyphs.size(); ++i) {
      if (i == 0x00 || i == 0xFF) continue;  // shown blank, typed as the blank 0x20
      entries[next++] = {kGlyphs[i], static_cast<std::uint8_t>(i)};
    }
    for (const auto& alias : kAliases) entries[next++] = alias;
    std::sort(entries.begin(), entries.end());
  }
};

}  // namespace

char32_t cp437_glyph(std::uint8_t byte) {
  return kGlyphs[byte];
}

std::string_view cp437_glyph_bytes(std::uint8_t byte, GlyphForm form) {
  if (form == GlyphForm::ascii) return kAsciiStandIns.substr(byte, 1);
  static const Utf8Glyphs glyphs;
  return glyphs.bytes[byte];
}

std::optional<std::uint8_t> cp437_from_unicode(char32_t character) {
  static const ReverseTable table;
  const auto found = std::lower_bound(
      table.entries.begin(), table.entries.end(), character,
      [](const std::pair<char32_t, std::uint8_t>& entry, char32_t c) { return entry.first < c; });
  if (found == table.entries.end() || found->first != character) return std::nullopt;
  return found->second;
}

}  // namespace bpm
