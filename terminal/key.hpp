// A key as the terminal's input names it: what was pressed, the character
// it types, and the modifiers held with it.
#pragma once

#include <cstdint>

namespace bpm {

/// What was pressed.
enum class KeyKind : std::uint8_t {
  /// A key that types `character`: a printable one, a character beyond
  /// ASCII, or Ctrl with a letter or a sign (Ctrl+C as U+0003).
  character,
  /// Enter: CR, LF (terminals send it for Enter too) or the keypad's Enter.
  enter,
  /// Backspace: BS or DEL.
  backspace,
  tab,
  /// Shift+Tab, as terminals send it.
  back_tab,
  escape,
  /// A key of the numeric keypad in application mode: `character` is what
  /// it types.
  keypad,
  f1,
  f2,
  f3,
  f4,
  f5,
  f6,
  f7,
  f8,
  f9,
  f10,
  f11,
  f12,
  up,
  down,
  left,
  right,
  home,
  end,
  page_up,
  page_down,
  insert,
  del,
  /// A whole key that has no name here: a sequence the decoder does not
  /// know. The decoder leaves such keys out; those who count every key
  /// pressed, as the tap mode does, make them from what it reports.
  unnamed,
};

/// Which of Shift, Alt and Ctrl were held with a key.
struct Modifiers {
  bool shift = false;
  bool alt = false;
  bool ctrl = false;
  friend bool operator==(const Modifiers&, const Modifiers&) = default;
};

/// One key pressed.
struct Key {
  KeyKind kind = KeyKind::unnamed;
  /// For `character` and `keypad`: the Unicode character the key types.
  char32_t character = 0;
  Modifiers modifiers{};
  friend bool operator==(const Key&, const Key&) = default;
};

/// The key of a character typed, with nothing held.
constexpr Key character_key(char32_t character) {
  return {KeyKind::character, character, {}};
}

}  // namespace bpm
