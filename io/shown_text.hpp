// User text as a message shows it: nothing in it can act on a terminal.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace bpm {

/// User text as a message shows it: nothing in it can act on a terminal.
/// C0 controls, DEL and bytes that are not valid UTF-8 (every byte beyond
/// ASCII when the terminal's locale is not UTF-8) stand as \xNN; C1 controls,
/// the bidirectional controls and the format characters that show nothing
/// (U+200B, U+FEFF, the tag characters and the like), when valid UTF-8, as
/// \u{NNNN}. At most 64 characters are shown, then "...".
class ShownText {
 public:
  ShownText(std::string_view text, bool utf8_locale);

  std::string_view view() const { return {bytes_.data(), length_}; }

  /// Characters shown before "..." cuts the rest off.
  static constexpr std::size_t kMostCharacters = 64;

 private:
  /// The longest escape of one character, \u{e007f}, is 9 bytes.
  std::array<char, kMostCharacters * 9 + 3> bytes_{};
  std::size_t length_ = 0;
};

/// How many characters the text holds as a message counts them: in a UTF-8
/// locale a valid UTF-8 sequence is one, and so is every other byte.
std::size_t character_count(std::string_view text, bool utf8_locale);

}  // namespace bpm
