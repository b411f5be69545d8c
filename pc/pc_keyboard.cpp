// The scan codes of the PC keyboard, and the key word of each key of the
// terminal.
#include "pc/pc_keyboard.hpp"

#include <array>
#include <string_view>

#include "pc/cp437.hpp"

namespace bpm {

namespace {

// The scan code of the key that types each printable character on a US
// keyboard, shifted or not, sixteen to a line from the blank (0x20).
// clang-format off
constexpr std::array<std::uint8_t, 95> kPrintableScanCodes = {
    //  ' '   !     "     #     $     %     &     '     (     )     *     +     ,     -     .     /
    0x39, 0x02, 0x28, 0x04, 0x05, 0x06, 0x08, 0x28, 0x0A, 0x0B, 0x09, 0x0D, 0x33, 0x0C, 0x34, 0x35,
    //  0     1     2     3     4     5     6     7     8     9     :     ;     <     =     >     ?
    0x0B, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A, 0x27, 0x27, 0x33, 0x0D, 0x34, 0x35,
    //  @     A     B     C     D     E     F     G     H     I     J     K     L     M     N     O
    0x03, 0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32, 0x31, 0x18,
    //  P     Q     R     S     T     U     V     W     X     Y     Z     [     \     ]     ^     _
    0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C, 0x1A, 0x2B, 0x1B, 0x07, 0x0C,
    //  `     a     b     c     d     e     f     g     h     i     j     k     l     m     n     o
    0x29, 0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32, 0x31, 0x18,
    //  p     q     r     s     t     u     v     w     x     y     z     {     |     }     ~
    0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C, 0x1A, 0x2B, 0x1B, 0x29,
};
// clang-format on

// The control bytes a terminal sends, as the PC key that gives them. Ctrl
// with a letter keeps the letter's scan code; the bytes that also stand for
// a key of their own (BS and DEL, Tab, CR, Esc) are that key, and so is LF:
// terminals send it for Enter too (the keypad's, under tmux, say).
constexpr std::array<std::uint16_t, 32> kControlKeyWords = {
    0x0300,                                                  // 0x00 Ctrl+2 (Ctrl+@, Ctrl+Space)
    0x1E01, 0x3002, 0x2E03, 0x2004, 0x1205, 0x2106, 0x2207,  // Ctrl+A to Ctrl+G
    0x0E08,                                                  // Backspace (Ctrl+H)
    0x0F09,                                                  // Tab (Ctrl+I)
    0x1C0D,                                                  // Enter (LF, Ctrl+J)
    0x250B, 0x260C,                                          // Ctrl+K, Ctrl+L
    0x1C0D,                                                  // Enter (Ctrl+M)
    0x310E, 0x180F, 0x1910, 0x1011, 0x1312, 0x1F13, 0x1414,  // Ctrl+N to Ctrl+T
    0x1615, 0x2F16, 0x1117, 0x2D18, 0x1519, 0x2C1A,          // Ctrl+U to Ctrl+Z
    0x011B,                                                  // Esc (Ctrl+[)
    0x2B1C,                                                  // Ctrl+Backslash
    0x1B1D,                                                  // Ctrl+]
    0x071E,                                                  // Ctrl+6 (Ctrl+^)
    0x0C1F,                                                  // Ctrl+- (Ctrl+_)
};
static_assert(kControlKeyWords['\r'] == kEnterKeyWord);
static_assert(kControlKeyWords['\n'] == kEnterKeyWord);
static_assert(kControlKeyWords['\x1b'] == kEscapeKeyWord);
static_assert(kControlKeyWords['\b'] == kBackspaceKeyWord);
static_assert(kControlKeyWords[3] == kCtrlCKeyWord);
static_assert(kControlKeyWords[4] == kCtrlDKeyWord);
static_assert(kControlKeyWords[26] == kCtrlZKeyWord);
static_assert(kControlKeyWords[28] == kCtrlBackslashKeyWord);

struct ExtendedScanCodes {
  std::uint8_t plain, shift, ctrl, alt;
};

// Scan codes of the extended keys in their plain, Shift, Ctrl and Alt forms.
// The cursor block has no Shift form of its own: it gives the plain key.
constexpr std::array<ExtendedScanCodes, 22> kExtendedScanCodes = {{
    //  plain shift ctrl  alt
    {0x3B, 0x54, 0x5E, 0x68},  // F1
    {0x3C, 0x55, 0x5F, 0x69},  // F2
    {0x3D, 0x56, 0x60, 0x6A},  // F3
    {0x3E, 0x57, 0x61, 0x6B},  // F4
    {0x3F, 0x58, 0x62, 0x6C},  // F5
    {0x40, 0x59, 0x63, 0x6D},  // F6
    {0x41, 0x5A, 0x64, 0x6E},  // F7
    {0x42, 0x5B, 0x65, 0x6F},  // F8
    {0x43, 0x5C, 0x66, 0x70},  // F9
    {0x44, 0x5D, 0x67, 0x71},  // F10
    {0x85, 0x87, 0x89, 0x8B},  // F11
    {0x86, 0x88, 0x8A, 0x8C},  // F12
    {0x48, 0x48, 0x8D, 0x98},  // Up
    {0x50, 0x50, 0x91, 0xA0},  // Down
    {0x4B, 0x4B, 0x73, 0x9B},  // Left
    {0x4D, 0x4D, 0x74, 0x9D},  // Right
    {0x47, 0x47, 0x77, 0x97},  // Home
    {0x4F, 0x4F, 0x75, 0x9F},  // End
    {0x49, 0x49, 0x84, 0x99},  // Page Up
    {0x51, 0x51, 0x76, 0xA1},  // Page Down
    {0x52, 0x52, 0x92, 0xA2},  // Insert
    {0x53, 0x53, 0x93, 0xA3},  // Delete
}};

// The keypad's keys with Num Lock on, by the character each types: their
// own scan codes, but for = and , and /, which a PC keypad gives as the
// main keyboard's.
constexpr std::string_view kKeypadCharacters = "=*+,-./0123456789";
constexpr std::array<std::uint8_t, 17> kKeypadScanCodes = {
    0x0D, 0x37, 0x4E, 0x33, 0x4A, 0x53, 0x35, 0x52, 0x4F,
    0x50, 0x51, 0x4B, 0x4C, 0x4D, 0x47, 0x48, 0x49,
};
static_assert(kKeypadCharacters.size() == kKeypadScanCodes.size());

// Alt with a key of the top row gives scan codes of its own, from 0x78 for
// Alt+1 to 0x83 for Alt+=; Alt with other keys gives the key's scan code.
constexpr std::uint8_t kFirstTopRowScanCode = 0x02, kLastTopRowScanCode = 0x0D;
constexpr std::uint8_t kAltTopRowOffset = 0x76;

// Alt with the control bytes that stand for a key of their own.
constexpr std::uint16_t kAltBackspace = 0x0E00, kAltTab = 0xA500, kAltEnter = 0x1C00,
                        kAltEscape = 0x0100, kAltSpace = 0x3920;

constexpr std::uint16_t word(std::uint8_t scan_code, std::uint8_t character) {
  return static_cast<std::uint16_t>(scan_code << 8 | character);
}

}  // namespace

std::uint16_t character_key_word(std::uint8_t ascii) {
  if (ascii < kControlKeyWords.size()) return kControlKeyWords[ascii];
  if (ascii == 0x7F) return kControlKeyWords[0x08];  // DEL is the Backspace key
  if (ascii > 0x7F) return 0;
  return word(kPrintableScanCodes[ascii - 0x20], ascii);
}

std::uint16_t alt_key_word(std::uint8_t ascii) {
  switch (ascii) {
    case 0x08:
    case 0x7F:
      return kAltBackspace;
    case 0x09:
      return kAltTab;
    case 0x0D:
      return kAltEnter;
    case 0x1B:
      return kAltEscape;
    case 0x20:
      return kAltSpace;
    default:
      break;
  }
  if (ascii > 0x7F) return 0;
  // Ctrl+Alt with a letter gives what Alt with the letter gives.
  const std::uint8_t scan_code = static_cast<std::uint8_t>(
      ascii < 0x20 ? kControlKeyWords[ascii] >> 8 : kPrintableScanCodes[ascii - 0x20]);
  if (scan_code >= kFirstTopRowScanCode && scan_code <= kLastTopRowScanCode) {
    return word(static_cast<std::uint8_t>(scan_code + kAltTopRowOffset), 0);
  }
  return word(scan_code, 0);
}

std::uint16_t extended_key_word(KeyKind key, Modifiers modifiers) {
  const ExtendedScanCodes& codes =
      kExtendedScanCodes[static_cast<std::size_t>(key) - static_cast<std::size_t>(KeyKind::f1)];
  if (modifiers.alt) return word(codes.alt, 0);
  if (modifiers.ctrl) return word(codes.ctrl, 0);
  if (modifiers.shift) return word(codes.shift, 0);
  return word(codes.plain, 0);
}

std::optional<std::uint16_t> key_word(const Key& key) {
  const bool alt = key.modifiers.alt;
  switch (key.kind) {
    case KeyKind::character:
      if (key.character < 0x80) {
        const auto ascii = static_cast<std::uint8_t>(key.character);
        return alt ? alt_key_word(ascii) : character_key_word(ascii);
      }
      // A character beyond ASCII has no key of its own: scan code 0.
      if (const std::optional<std::uint8_t> byte = cp437_from_unicode(key.character)) return *byte;
      return std::nullopt;
    case KeyKind::enter:
      return alt ? alt_key_word('\r') : kEnterKeyWord;
    case KeyKind::backspace:
      return alt ? alt_key_word('\b') : kBackspaceKeyWord;
    case KeyKind::tab:
      return alt ? alt_key_word('\t') : character_key_word('\t');
    case KeyKind::back_tab:
      return kBackTabKeyWord;
    case KeyKind::escape:
      return alt ? alt_key_word(0x1B) : kEscapeKeyWord;
    case KeyKind::keypad: {
      const std::size_t at = kKeypadCharacters.find(static_cast<char>(key.character));
      if (key.character >= 0x80 || at == std::string_view::npos) return std::nullopt;
      return word(kKeypadScanCodes[at], static_cast<std::uint8_t>(key.character));
    }
    case KeyKind::unnamed:
      return std::nullopt;
    default:
      return extended_key_word(key.kind, key.modifiers);
  }
}

}  // namespace bpm
