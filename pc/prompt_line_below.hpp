// Where the shell's prompt goes below the form's screen as the terminal shows
// it: the row below the lowest one that shows anything.
#pragma once

#include <span>

#include "pc/cell_display.hpp"
#include "terminal/prompt_line.hpp"

namespace bpm {

/// The prompt's row on a terminal of `terminal_rows` rows and
/// `terminal_columns` columns that shows the part of the screen's `cells`
/// (`screen_rows` rows of `screen_columns`) that fits on it. A blank on a
/// black background shows nothing.
PromptLine prompt_line_below(std::span<const Cell> cells, int screen_rows, int screen_columns,
                             int terminal_rows, int terminal_columns);

}  // namespace bpm
