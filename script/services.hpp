#pragma once

// Every service that the main script calls, and the few that the services
// call among themselves. The script does no screen, keyboard, string or
// lifecycle work of its own: each of its steps is one call declared here.

#include <cstdint>
#include <span>

#include "numbers/extended.hpp"

namespace bpm {

/// A counted byte string of code page 437 text in the script's constant store.
struct TextConstant {
  std::uint16_t length;
  const std::uint8_t* bytes;
};

/// A string variable of the script: one descriptor word; 0 names the empty string.
struct StringVariable {
  std::uint16_t descriptor = 0;
};

/// The result of a string comparison.
enum class Comparison : std::uint8_t { less, equal, greater };

/// What the script passes for one input statement.
struct InputStatement {
  /// The prompt, or nullptr for none.
  const TextConstant* prompt;
  /// Bit 7: no line end after Enter; bit 6: no question mark; bits 0-5: items - 1.
  std::uint8_t control;
  /// One kind per item: kItemNumber or kItemString.
  std::span<const std::uint8_t> item_kinds;
};

inline constexpr std::uint8_t kInputNoLineEnd = 0x80;
inline constexpr std::uint8_t kInputNoQuestionMark = 0x40;
inline constexpr std::uint8_t kItemNumber = 0x40;
inline constexpr std::uint8_t kItemString = 0x00;

/// The mask bits of set_color: which of its colours the caller gives.
inline constexpr std::uint8_t kGivenForeground = 4;
inline constexpr std::uint8_t kGivenBackground = 2;
inline constexpr std::uint8_t kGivenBorder = 1;

/// The value of a row or column argument that is not given.
inline constexpr std::uint16_t kNotGiven = 0x8000;

// --- Called by the main script --------------------------------------------

/// Resets the run-time state, the script's variables and the arithmetic mode.
void program_start();
/// Fills the text window with blanks (which = -1) and homes the cursor.
void clear_screen(std::int16_t which);
/// Makes the given colours current; a bad value raises run-time error 5.
void set_color(std::uint16_t foreground, std::uint16_t background, std::uint16_t border,
               std::uint8_t given);
/// Moves the cursor; a bad row or column raises run-time error 5.
void locate(std::uint16_t row, std::uint16_t column);
/// Pushes a copy of the constant on the string stack.
void push_text_constant(const TextConstant& constant);
/// Pops the top string and prints it at the cursor as one print item.
void print_text_item();
/// Prints the number at the cursor as one print item.
void print_number(Extended value);
/// Ends the print statement: the cursor goes to the first column of the next row.
void end_line();
/// Shows the prompt, lets the user type one line and ends the line.
void begin_input(const InputStatement& statement);
/// The next number of the typed line; never fails.
Extended input_number_item();
/// Pushes the next string of the typed line.
void input_string_item();
/// Pops the top string into the variable.
void assign_string(StringVariable& variable);
/// Pushes the variable's value.
void push_string_variable(const StringVariable& variable);
/// Compares the entry below the top with the top entry and pops both.
Comparison compare_strings();
/// The number rounded to 0 to 18 decimal places, halves to even.
Extended round_places(Extended value, std::int16_t places);
/// Ends the program; does not return.
[[noreturn]] void program_end();

/// Records where in the script the next service call stands, so that a
/// run-time error report can name it. 0 means no location.
void set_code_location(std::uint16_t location);

// --- Used by the services among themselves ---------------------------------

/// Ends the program through program_end when a break was requested.
void check_break();
/// Ends the program with the one-line error report.
[[noreturn]] void raise_error(std::uint8_t number);
/// True when an arithmetic error happened earlier and has not been reported.
bool check_pending_float_error();

}  // namespace bpm
