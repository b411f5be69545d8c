#pragma once

namespace bpm {

/// The break request: a one-byte flag that a signal handler may set at any
/// moment and that the keyboard reader acts on.
void request_break() noexcept;
/// Returns whether a break was requested and clears the request.
bool take_break_request() noexcept;
void clear_break_request() noexcept;
bool break_requested() noexcept;

}  // namespace bpm
