// The one-line report of a run-time error, and the error state it clears.
#pragma once

#include <cstdint>

namespace bpm {

/// Writes the one-line report of a run-time error on a fresh line of the
/// screen: "Error", the number (the pending arithmetic error's, when one is
/// pending, in place of the raised one) and where the failing call stands.
/// The arithmetic mode is set again first.
void write_error_report(std::uint8_t raised);

/// Forgets any error waiting to be reported: the pending arithmetic error.
void clear_error_state();

}  // namespace bpm
