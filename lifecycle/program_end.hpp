#pragma once

namespace bpm {

/// Thrown by every end of the program (the end statement, a break, a
/// run-time error report, a refused start) and caught in one place, which
/// restores the terminal and exits with the status.
struct ProgramEnd {
  int exit_status = 0;
};

}  // namespace bpm
