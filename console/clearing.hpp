// The form's clear statement: the areas it clears and where it leaves the
// cursor.
#pragma once

#include <cstdint>

namespace bpm {

/// Clears as the argument says, -1 meaning none given: the text window (-1
/// or 2), the whole screen (0), only homing the cursor (1) or the bottom
/// row (3); any other value does nothing. Every clear but the bottom row's
/// puts the cursor at the window's top-left cell.
void clear_screen(std::int16_t which);

}  // namespace bpm
