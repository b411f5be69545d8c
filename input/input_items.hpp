#pragma once

#include <cstdint>
#include <span>

#include "numbers/extended.hpp"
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
/// The next number of the typed line; never fails: no number reads as 0.
Extended input_number_item();
/// Pushes the next string of the typed line: up to a comma, or between
/// quotation marks.
void input_string_item();

}  // namespace bpm
