// The signals that end a MIDI clock run, held back until the clock has sent
// Stop.
#pragma once

#include <signal.h>

#include <optional>

namespace bpm {

/// The signals that end a MIDI clock run, held back while it runs so that
/// the run can send Stop first: SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGUSR1,
/// SIGUSR2 and SIGALRM arrive through a descriptor instead. Once the clock
/// is stopped, `end_by` lets the signal take its course: the handlers of
/// the terminal (which put it back as found) or the default action.
class ClockSignals {
 public:
  ClockSignals();
  /// Lets every signal held back through again.
  ~ClockSignals();
  ClockSignals(const ClockSignals&) = delete;
  ClockSignals& operator=(const ClockSignals&) = delete;

  /// Readable when a signal came.
  int descriptor() const { return fd_; }
  /// The signal that came, if one did.
  std::optional<int> take();
  /// Lets `signal` through, ending the program by it unless its handler
  /// returns.
  static void end_by(int signal);

 private:
  sigset_t held_{};
  sigset_t found_{};
  int fd_ = -1;
};

}  // namespace bpm
