#pragma once

namespace bpm {

// raise_error and check_pending_float_error are declared with the services.

/// Clears the stored error number and the pending floating-point error.
void clear_error_state();

}  // namespace bpm
