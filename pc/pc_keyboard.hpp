// The key words of the PC keyboard, and those of the terminal's keys.
#pragma once

#include <cstdint>
#include <optional>

#include "terminal/key.hpp"

namespace bpm {

/// The key word of an ASCII byte as typed (0x00-0x7F): printable characters
/// with the scan code of their key on the US layout, control bytes as Enter,
/// Backspace, Tab, Esc or Ctrl with a letter.
std::uint16_t character_key_word(std::uint8_t ascii);

/// The key word of Alt held with the key that types an ASCII byte, or 0 when
/// the keyboard gives none.
std::uint16_t alt_key_word(std::uint8_t ascii);

/// The key word of a key that delivers no character of its own (F1 to F12,
/// the cursor block, Insert and Delete): character code 0 and the scan code
/// of its Shift, Ctrl or Alt form where the keyboard has one (Alt before
/// Ctrl before Shift, as the keyboard itself decides), else of the plain key.
std::uint16_t extended_key_word(KeyKind key, Modifiers modifiers);

/// The key word that a PC keyboard delivers for a key of the terminal; none
/// for a key it has no word for: a character beyond code page 437, or a key
/// without a name.
std::optional<std::uint16_t> key_word(const Key& key);

/// The key word of Shift+Tab.
inline constexpr std::uint16_t kBackTabKeyWord = 0x0F00;

// The key words that the program acts on by name.
inline constexpr std::uint16_t kEnterKeyWord = 0x1C0D;
inline constexpr std::uint16_t kEscapeKeyWord = 0x011B;
inline constexpr std::uint16_t kBackspaceKeyWord = 0x0E08;
inline constexpr std::uint16_t kCtrlCKeyWord = 0x2E03;
inline constexpr std::uint16_t kCtrlDKeyWord = 0x2004;
inline constexpr std::uint16_t kCtrlZKeyWord = 0x2C1A;
inline constexpr std::uint16_t kCtrlBackslashKeyWord = 0x2B1C;
inline constexpr std::uint16_t kLowerQKeyWord = 0x1071;
inline constexpr std::uint16_t kUpperQKeyWord = 0x1051;

}  // namespace bpm
