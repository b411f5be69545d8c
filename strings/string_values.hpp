// The form's string variables and the string stack, with the services that
// assign, push and compare them.
#pragma once

#include <cstdint>

#include "strings/string_storage.hpp"

namespace bpm {

/// A string variable of the script: one descriptor word; 0 names the empty string.
struct StringVariable {
  std::uint16_t descriptor = 0;
};

/// The result of a string comparison.
enum class Comparison : std::uint8_t { less, equal, greater };

// The string services of the main script.

/// Pops the top string into the variable.
void assign_string(StringVariable& variable);
/// Pushes the variable's value.
void push_string_variable(const StringVariable& variable);
/// Compares the entry below the top with the top entry and pops both: equal
/// means the same length and the same bytes.
Comparison compare_strings();

// The string stack as the other services use it.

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
