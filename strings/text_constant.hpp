// A text constant of the main script: a counted code page 437 string.
#pragma once

#include <cstdint>
#include <string_view>

namespace bpm {

/// A counted byte string of code page 437 text in the script's constant store.
struct TextConstant {
  std::uint16_t length;
  const std::uint8_t* bytes;
};

/// The text of a constant, for tests and the command line.
inline std::string_view text_of(const TextConstant& constant) {
  return {reinterpret_cast<const char*>(constant.bytes), constant.length};
}

}  // namespace bpm
