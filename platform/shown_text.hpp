#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace bpm {

/// User text as a message shows it: nothing in it can act on a terminal.
/// C0 controls, DEL and bytes that are not valid UTF-8 (every byte beyond
/// ASCII when the terminal's locale is not UTF-8) stand as \xNN; C1 controls
/// and the bidirectional controls, when valid UTF-8, as \u{NNNN}. At most 64
/// characters are shown, then "...".
class ShownText {
 public:
  ShownText(std::string_view text, bool utf8_locale);

  std::string_view view() const { return {bytes_.data(), length_}; }

  /// Characters shown before "..." cuts the rest off.
  static constexpr std::size_t kMostCharacters = 64;

 private:
  /// The longest escape of one character, \u{2069}, is 8 bytes.
  std::array<char, kMostCharacters * 8 + 3> bytes_{};
  std::size_t length_ = 0;
};

}  // namespace bpm
