// Where the shell's prompt goes once a full-screen front end has ended: the
// first column of a blank row below everything the screen shows, so that
// what the shell writes next never lands in it. The front end keeps the
// signal handlers told, so that a signal that ends it leaves the cursor there
// too.
#pragma once

#include <cstddef>

namespace bpm {

/// The row for the prompt on the terminal.
struct PromptLine {
  /// Counted from 1: the row below the lowest one that shows anything.
  int row = 1;
  /// The bottom row shows something: `row` is the bottom row, and a line
  /// feed there scrolls a blank one in.
  bool line_feed = false;
};

/// Tells the signal handlers where the prompt goes as the terminal shows the
/// screen now.
void note_prompt_line(const PromptLine& line);
/// The terminal shows no screen whose prompt line is known any more.
void forget_prompt_line();

/// What a signal handler writes after the bytes that hand the terminal back,
/// which leave the cursor at the start of the bottom row: for an ending, the
/// move to the prompt line; for a stop, a line feed when the bottom row
/// shows something. Only async-signal-safe work. Appends at most 16 bytes
/// to `out`, within `room`; returns how many.
std::size_t append_prompt_move(char* out, std::size_t room, bool ending) noexcept;

}  // namespace bpm
