// The PC's break request, Ctrl+Break: on a terminal, its interrupt request,
// which the form acts on at every key read, every print item and the
// program start.
#pragma once

namespace bpm {

/// The break request: a one-byte flag that a signal handler may set at any
/// moment and that the program acts on at every key read, every print item
/// and the program start.
void request_break() noexcept;
/// Returns whether a break was requested and clears the request.
bool take_break_request() noexcept;
void clear_break_request() noexcept;
bool break_requested() noexcept;

/// Ends the program (throws BreakRequest) when a break was requested, after
/// clearing the request; otherwise returns at once.
void check_break();

}  // namespace bpm
