// The colours of a text attribute as the terminal's SGR sequences.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace bpm {

/// Appends the select-graphic-rendition sequence that takes the terminal's
/// colours from the text attribute `from` (none: unknown, so everything is
/// set afresh from the terminal's defaults) to `to`, naming only what changes.
void append_colour_change(std::string& out, std::optional<std::uint8_t> from, std::uint8_t to);

}  // namespace bpm
