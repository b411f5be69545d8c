#pragma once

#include <cstdint>

#include "script/services.hpp"

namespace bpm {

/// The bytes of a string value; valid until the string is released.
struct StringView {
  const std::uint8_t* bytes;
  std::uint16_t length;
};

inline constexpr std::uint16_t kMaxStringLength = 32750;

/// Makes a temporary string with a copy of the bytes and pushes it; length 0
/// pushes the empty string. Raises run-time error 15, 14 or 7.
void push_new_string(const std::uint8_t* bytes, std::uint16_t length);

/// The string on top of the stack, without popping it.
StringView top_string();

/// Removes the top entry; a temporary string is released.
void pop_string();

/// Empties the string storage and the stack; every variable must be cleared too.
void reset_string_storage();

/// Sets how many bytes of memory the string storage may take its blocks
/// from: the program's memory above its own code and data.
void set_string_memory(std::uint32_t bytes);

/// The bytes a string variable names.
StringView string_value(const StringVariable& variable);

}  // namespace bpm
