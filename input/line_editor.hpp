// The one input line buffer and the editor that fills it from the keyboard.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace bpm {

/// The one input line buffer: up to 255 typed bytes and a NUL behind them,
/// with the read position and the remaining count that the item conversions
/// advance.
struct InputLineBuffer {
  std::array<std::uint8_t, 256> bytes{};
  std::uint16_t length = 0;
  std::uint16_t position = 0;
  std::uint16_t remaining = 0;
};

inline constexpr std::uint16_t kMaxLineLength = 255;

InputLineBuffer& input_line();

/// Puts the text into the input line as the editor leaves a typed line: its
/// first 255 bytes, a NUL behind them, nothing read yet.
void fill_input_line(std::string_view typed);

/// Fills the input line from the keyboard until Enter, echoing and editing;
/// the hardware cursor is shown while the line is typed.
void edit_line();

}  // namespace bpm
