// The form's locate statement: the cursor placed at a row and column.
#pragma once

#include <cstdint>

namespace bpm {

/// The value of a row or column argument that is not given.
inline constexpr std::uint16_t kNotGiven = 0x8000;

/// Moves the cursor to the row and column, each kept when not given; a row
/// or column outside the text window raises run-time error 5.
void locate(std::uint16_t row, std::uint16_t column);

}  // namespace bpm
