// The ending signals held back through a signalfd while a clock runs.
#include "clock/clock_signals.hpp"

#include <sys/signalfd.h>
#include <time.h>
#include <unistd.h>

#include "terminal/interrupt_request.hpp"

namespace bpm {

namespace {

constexpr int kHeld[] = {SIGINT,  SIGTERM, SIGHUP,  SIGQUIT, SIGUSR1,
                         SIGUSR2, SIGALRM, SIGPIPE, SIGTSTP};

}  // namespace

ClockSignals::ClockSignals() {
  sigemptyset(&held_);
  for (const int signal : kHeld) {
    // One that whoever started the program ignores stays ignored.
    struct sigaction found {};
    // Under nohup, for one, SIGHUP is ignored; held back, it would queue for the descriptor and
    // end the run.
    if (sigaction(signal, nullptr, &found) == 0 && found.sa_handler == SIG_IGN) continue;
    sigaddset(&held_, signal);
  }
  // A signalfd delivers only blocked signals, so the mask is set first; the one before it is kept
  // for the destructor.
  sigprocmask(SIG_BLOCK, &held_, &found_);
  fd_ = signalfd(-1, &held_, SFD_NONBLOCK | SFD_CLOEXEC);
}

ClockSignals::~ClockSignals() {
  if (fd_ >= 0) close(fd_);
  sigprocmask(SIG_SETMASK, &found_, nullptr);
}

std::optional<int> ClockSignals::take() {
  signalfd_siginfo info{};
  if (fd_ < 0 || read(fd_, &info, sizeof info) != static_cast<ssize_t>(sizeof info)) {
    return std::nullopt;
  }
  return static_cast<int>(info.ssi_signo);
}

void ClockSignals::act(HeldSignalsRun& run) {
  while (const std::optional<int> signal = take()) {
    if (*signal == SIGINT) {
      request_interrupt();
    } else if (*signal == SIGTSTP) {
      run.before_suspend();
      suspend();
      run.after_continue();
    } else {
      run.before_end();
      // Comes back only if a handler returned; the interrupt request then makes the follower
      // finish, with 128 plus the signal as its status, 143 for SIGTERM.
      end_by(*signal);
      ended_by_ = *signal;
      request_interrupt();
    }
  }
}

void ClockSignals::end_by(int signal) {
  sigset_t one;
  sigemptyset(&one);
  sigaddset(&one, signal);
  // Reading the descriptor consumed the signal, so it is raised again; still blocked, it stays
  // pending until the unblocking delivers it.
  raise(signal);
  sigprocmask(SIG_UNBLOCK, &one, nullptr);
}

void ClockSignals::suspend() {
  sigset_t one;
  sigemptyset(&one);
  sigaddset(&one, SIGTSTP);
  raise(SIGTSTP);
  sigprocmask(SIG_UNBLOCK, &one, nullptr);
  // Blocked again once continued, so that the next SIGTSTP reaches the descriptor too.
  sigprocmask(SIG_BLOCK, &one, nullptr);
}

void ClockSignals::discard(int signal) {
  sigset_t one;
  sigemptyset(&one);
  sigaddset(&one, signal);
  const timespec now{};
  // The zero timeout makes this a poll: the loop ends as soon as none is pending.
  while (sigtimedwait(&one, nullptr, &now) == signal) {
  }
}

}  // namespace bpm
