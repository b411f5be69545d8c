#pragma once

#include <cstdint>

#include "input/string_storage.hpp"
#include "script/services.hpp"

namespace bpm {

/// Makes a temporary string with a copy of the bytes and pushes it; length 0
/// pushes the empty string. Raises run-time error 15, 14 or 7.
void push_new_string(const std::uint8_t* bytes, std::uint16_t length);

/// The string on top of the stack, without popping it.
StringView top_string();

/// Removes the top entry; a temporary string is released.
void pop_string();

/// Empties the string storage and the stack; every variable must be cleared too.
void reset_string_storage();

/// The bytes a string variable names.
StringView string_value(const StringVariable& variable);

}  // namespace bpm
