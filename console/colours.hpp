#pragma once

#include <cstdint>

#include "console/screen.hpp"

namespace bpm {

/// Applies the given colours to the screen state in the order foreground,
/// background, border, stopping at the first bad value. Returns 0, or the
/// run-time error number of the bad value; what came before it stays applied.
std::uint8_t apply_colours(ScreenState& state, std::uint16_t foreground, std::uint16_t background,
                           std::uint16_t border, std::uint8_t given);

}  // namespace bpm
