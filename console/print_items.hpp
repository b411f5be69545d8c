// The print items of the form's main script: a text constant, a string and
// a number.
#pragma once

#include "numbers/extended.hpp"
#include "strings/text_constant.hpp"

namespace bpm {

// The print items of the main script. Each item first acts on a break
// request, then starts on a fresh line when it does not fit on the rest of
// the row but fits on a whole one.

/// Pushes a copy of the constant on the string stack.
void push_text_constant(const TextConstant& constant);
/// Pops the top string and prints it at the cursor.
void print_text_item();
/// Prints the single in its printed form: a sign position, at most seven
/// significant digits and a trailing blank. A pending arithmetic error is
/// reported instead, and so is a value that is not finite (error 6).
void print_number(single value);

}  // namespace bpm
