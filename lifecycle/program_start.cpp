// The script's first statement.
#include "lifecycle/program_start.hpp"

#include "lifecycle/run_time_state.hpp"
#include "pc/break_request.hpp"

namespace bpm {

void program_start() {
  check_break();
  reset_run_time_state();
  // The PC resets its timer and speaker here; a terminal has neither.
}

}  // namespace bpm
