// The interrupt request: Ctrl+C on the terminal, as SIGINT or as a key, asks
// the front end that runs to stop at its next look.
#pragma once

namespace bpm {

/// Asks for an interrupt: a one-byte flag that a signal handler may set at
/// any moment and that the front end acts on when it next looks.
void request_interrupt() noexcept;
/// Returns whether an interrupt was requested and clears the request.
bool take_interrupt_request() noexcept;
void clear_interrupt_request() noexcept;
bool interrupt_requested() noexcept;

}  // namespace bpm
