// Text written at the form's cursor, line ends and scrolling.
#pragma once

#include <cstdint>

namespace bpm {

/// Writes count bytes at the cursor as glyphs, wrapping at the window's right
/// edge and scrolling at its bottom; no byte is a control code. Writing the
/// window's bottom-right cell last leaves a pending wrap (cursor column 0).
void write_text(const std::uint8_t* bytes, std::uint16_t count);
/// write_text of one byte.
void write_char(std::uint8_t byte);

/// Ends the print statement: the cursor goes to the window's left column on
/// the next row, scrolling the window from its bottom row.
void end_line();

/// Ends the line first when an item of that length does not fit on the rest
/// of the row but fits on a whole row.
void fit_item(std::uint16_t length);

/// Moves the window up one row, blanks its bottom row in the attribute and
/// puts the cursor at the bottom row's left cell.
void scroll_window(std::uint8_t attribute);

}  // namespace bpm
