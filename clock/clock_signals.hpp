// The signals that end a MIDI clock run, held back until the clock has sent
// Stop.
#pragma once

#include <signal.h>

#include <optional>

namespace bpm {

/// What a run does around a held signal's course.
class HeldSignalsRun {
 public:
  virtual ~HeldSignalsRun() = default;
  /// Before the program is suspended (the clock sends Stop), and once it
  /// is continued.
  virtual void before_suspend() {}
  virtual void after_continue() {}
  /// Before the program ends by a signal: the clock sends Stop.
  virtual void before_end() {}
};

/// The signals that end or suspend a MIDI clock run, held back while it
/// runs so that the run can send Stop first: SIGINT, SIGTERM, SIGHUP,
/// SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM, SIGPIPE and SIGTSTP arrive through a
/// descriptor instead. Once the clock is stopped, `end_by` lets the signal
/// take its course, and `suspend` lets SIGTSTP take it: the handlers of the
/// terminal (which put it back as found) or the default action.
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
  /// Acts on every signal that came: SIGINT requests a break; SIGTSTP
  /// suspends the program; any other ends it by the signal, `run` told
  /// before each. Should the signal not end it (a handler that returned),
  /// a break is requested, and ended_by says which it was.
  void act(HeldSignalsRun& run);
  /// The signal that was to end the program, if one was.
  std::optional<int> ended_by() const { return ended_by_; }
  /// Lets `signal` through, ending the program by it unless its handler
  /// returns.
  static void end_by(int signal);
  /// Lets SIGTSTP through: the program stops here until it is continued.
  static void suspend();
  /// Forgets `signal` if it waits to be taken: the one a write to a pipe
  /// whose reader went away raised, which the failed write reports.
  static void discard(int signal);

 private:
  sigset_t held_{};
  sigset_t found_{};
  int fd_ = -1;
  std::optional<int> ended_by_;
};

}  // namespace bpm
