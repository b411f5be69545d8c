// The form's input statement and the number and string items of a typed
// line.
#pragma once

#include <cstdint>
#include <span>

#include "numbers/arithmetic.hpp"
#include "numbers/extended.hpp"
#include "numbers/number_reading.hpp"
#include "strings/text_constant.hpp"

namespace bpm {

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

/// Shows the prompt and "? ", lets the user type one line and ends the line,
/// as the statement's control byte says.
void begin_input(const InputStatement& statement);
/// The next number of the typed line on the coprocessor's engine; never
/// fails: no number reads as 0.
Extended input_number_item();
/// Pushes the next string of the typed line: up to a comma, or between
/// quotation marks.
void input_string_item();

/// The text of the typed line from the read position on.
struct NumberItemText {
  const std::uint8_t* bytes;
  std::uint16_t count;
};
NumberItemText start_number_item();
/// Takes the item's number, the blanks after it and a comma with the blanks
/// after that.
void finish_number_item(std::uint16_t consumed);

/// input_number_item on the engine E.
template <ArithmeticEngine E>
Ext<E> input_number_item() {
  const NumberItemText text = start_number_item();
  const ParsedNumberOn<E> number = parse_number_item<E>(text.bytes, text.count);
  finish_number_item(number.consumed);
  return number.value;
}

}  // namespace bpm
