// What the first byte of a UTF-8 character says of it, for the readers of
// UTF-8 text.
#pragma once

#include <cstdint>
#include <optional>

namespace bpm {

/// What the first byte of a UTF-8 character says of it.
struct Utf8Lead {
  /// The bits of the code point that the first byte carries.
  char32_t bits;
  /// How many continuation bytes follow: 1 to 3.
  std::uint8_t continuations;
  /// The range of the first continuation byte; the narrower ones rule out
  /// overlong forms, surrogates and values beyond U+10FFFF. Every later
  /// continuation byte lies from 0x80 to 0xBF.
  std::uint8_t low, high;
};

/// The lead of a valid UTF-8 character, or none for a byte that begins none.
constexpr std::optional<Utf8Lead> utf8_lead(std::uint8_t b) {
  if (b >= 0xC2 && b <= 0xDF) return Utf8Lead{b & 0x1Fu, 1, 0x80, 0xBF};
  if (b >= 0xE0 && b <= 0xEF) {
    return Utf8Lead{b & 0x0Fu, 2, std::uint8_t(b == 0xE0 ? 0xA0 : 0x80),
                    std::uint8_t(b == 0xED ? 0x9F : 0xBF)};
  }
  if (b >= 0xF0 && b <= 0xF4) {
    return Utf8Lead{b & 0x07u, 3, std::uint8_t(b == 0xF0 ? 0x90 : 0x80),
                    std::uint8_t(b == 0xF4 ? 0x8F : 0xBF)};
  }
  return std::nullopt;
}

}  // namespace bpm
