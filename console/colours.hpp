// The form's colour statement and the checks of its colours.
#pragma once

#include <cstdint>

#include "console/screen.hpp"

namespace bpm {

/// The mask bits of set_color: which of its colours the caller gives.
inline constexpr std::uint8_t kGivenForeground = 4;
inline constexpr std::uint8_t kGivenBackground = 2;
inline constexpr std::uint8_t kGivenBorder = 1;

/// Makes the given colours current; a bad value raises run-time error 5,
/// with the colours before it already applied.
void set_color(std::uint16_t foreground, std::uint16_t background, std::uint16_t border,
               std::uint8_t given);

/// Applies the given colours to the screen state in the order foreground,
/// background, border, stopping at the first bad value. Returns 0, or the
/// run-time error number of the bad value; what came before it stays applied.
std::uint8_t apply_colours(ScreenState& state, std::uint16_t foreground, std::uint16_t background,
                           std::uint16_t border, std::uint8_t given);

}  // namespace bpm
