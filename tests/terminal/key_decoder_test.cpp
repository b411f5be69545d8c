// The key decoder's own keys: what was pressed, the character it types and
// the modifiers, for the terminal's bytes of each kind of key.
#include "terminal/key_decoder.hpp"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

namespace bpm {
namespace {

using Keys = std::vector<Key>;

// Joins the keys that feed() gives at once with those that stop_waiting() releases, in that order.
// A case therefore checks the whole result, not which of the two calls gave a key.
Keys decode(std::string_view bytes, InputEncoding encoding = InputEncoding::utf8) {
  KeyDecoder decoder(encoding);
  Keys keys = decoder.feed({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
  const Keys rest = decoder.stop_waiting();
  keys.insert(keys.end(), rest.begin(), rest.end());
  return keys;
}

// For keys that type no character, whose character stays 0. The keypad's * has both a kind and a
// character, so its case builds the Key in full.
constexpr Key key(KeyKind kind, Modifiers modifiers = {}) {
  return {kind, 0, modifiers};
}

// In the sequences with modifiers the second number is 1 plus their bits, Shift 1 and Ctrl 4:
// "1;5C" is Ctrl+Right and "15;2~" is Shift+F5. The literal for Esc and "a" is in two parts
// because a hex escape would take the "a" as another digit.
TEST(DecodedKeys, EachKindOfKey) {
  const struct {
    std::string_view bytes;
    // The expected keys in order; an empty list means that the bytes are used up without giving a
    // key.
    Keys keys;
    const char* what;
  } cases[] = {
      {"a", {character_key('a')}, "a letter"},
      {"\x03", {character_key(0x03)}, "Ctrl+C as its control character"},
      {"\r", {key(KeyKind::enter)}, "Enter"},
      {"\n", {key(KeyKind::enter)}, "LF, Enter too"},
      {"\x7f", {key(KeyKind::backspace)}, "Backspace as DEL"},
      {"\b", {key(KeyKind::backspace)}, "Backspace as BS"},
      {"\t", {key(KeyKind::tab)}, "Tab"},
      {"\x1b[Z", {key(KeyKind::back_tab)}, "Shift+Tab"},
      {"\x1b", {key(KeyKind::escape)}, "a lone Esc"},
      {"\x1b[1;5C", {key(KeyKind::right, {.ctrl = true})}, "Ctrl+Right"},
      {"\x1b\x1b[A", {key(KeyKind::up, {.alt = true})}, "Alt+Up, rxvt"},
      {"\x1b[15;2~", {key(KeyKind::f5, {.shift = true})}, "Shift+F5"},
      {"\x1bOj", {Key{KeyKind::keypad, '*', {}}}, "the keypad's *"},
      {"\x1bOM", {key(KeyKind::enter)}, "the keypad's Enter"},
      {"\x1b\r", {key(KeyKind::enter, {.alt = true})}, "Alt+Enter"},
      {"\x1b"
       "a",
       {key(KeyKind::escape), character_key('a')},
       "Esc, then a letter"},
      {"\xe4\xb8\xad", {character_key(U'\u4e2d')}, "a character beyond any code page"},
      {"\x1b[57~", {}, "a sequence with no name"},
  };
  for (const auto& c : cases) EXPECT_EQ(decode(c.bytes), c.keys) << c.what;
}

// In UTF-8 the byte E9 would begin a character of three bytes. In Latin-1 it is complete by
// itself, so two bytes give two keys.
TEST(DecodedKeys, ALatin1LocaleGivesEachByteAsItsCharacter) {
  EXPECT_EQ(decode("\xe9\xa4", InputEncoding::latin1),
            (Keys{character_key(U'\u00e9'), character_key(U'\u00a4')}));
}

}  // namespace
}  // namespace bpm
