// Which signals the program takes over while it runs on a terminal.
#include "terminal/terminal_signals.hpp"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>

namespace bpm {
namespace {

/// What a signal's default action does to a process.
enum class DefaultAction { ends, stops, nothing };

/// Found by sending the signal to a child that has the default action, so
/// that the test does not depend on a list of its own.
DefaultAction default_action(int number) {
  const pid_t child = fork();
  if (child == 0) {
    // A group of its own, whose parent is outside it: a stop signal would be
    // dropped in a group without one.
    setpgid(0, 0);
    const rlimit no_core_file{0, 0};
    setrlimit(RLIMIT_CORE, &no_core_file);
    std::signal(number, SIG_DFL);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, number);
    sigprocmask(SIG_UNBLOCK, &only, nullptr);
    raise(number);
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, WUNTRACED);
  if (WIFSTOPPED(status)) {
    kill(child, SIGKILL);
    waitpid(child, &status, 0);
    return DefaultAction::stops;
  }
  return WIFSIGNALED(status) ? DefaultAction::ends : DefaultAction::nothing;
}

using Handler = void (*)(int);

Handler handler_of(int number) {
  struct sigaction now {};
  sigaction(number, nullptr, &now);
  return now.sa_handler;
}

void set_handler(int number, Handler handler) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  sigaction(number, &action, nullptr);
}

void do_nothing(int) {}

/// Whether the system lets a program catch the signal at all.
bool catchable(int number) {
  if (number == SIGKILL || number == SIGSTOP) return false;
  struct sigaction action {
  }, found{};
  action.sa_handler = do_nothing;
  sigemptyset(&action.sa_mask);
  if (sigaction(number, &action, &found) != 0) return false;
  sigaction(number, &found, nullptr);
  return true;
}

/// Every signal starts from one action, as if inherited, and the test
/// process gets its own handlers back afterwards.
class TerminalSignalsTest : public ::testing::Test {
 protected:
  void start_all_with(Handler handler) {
    for (int number = 1; number < NSIG; ++number) {
      if (!catchable(number)) continue;
      sigaction(number, nullptr, &saved_[number]);
      saved_taken_[number] = true;
      set_handler(number, handler);
    }
  }
  void TearDown() override {
    remove_terminal_signals();
    for (int number = 1; number < NSIG; ++number) {
      if (saved_taken_[number]) sigaction(number, &saved_[number], nullptr);
    }
  }

  struct sigaction saved_[NSIG] {};
  bool saved_taken_[NSIG]{};
};

TEST_F(TerminalSignalsTest, EverySignalThatWouldEndTheProgramIsTakenOverAndGivenBack) {
  start_all_with(SIG_DFL);
  DefaultAction defaults[NSIG]{};
  for (int number = 1; number < NSIG; ++number) {
    if (catchable(number)) defaults[number] = default_action(number);
  }
  // The real-time signals all end a program by default, but an emulator may
  // not deliver the last of them to a child.
  for (int number = SIGRTMIN; number <= SIGRTMAX; ++number) defaults[number] = DefaultAction::ends;
  install_terminal_signals(-1, -1, termios{}, termios{});
  for (int number = 1; number < NSIG; ++number) {
    if (!catchable(number)) continue;
    const bool taken = handler_of(number) != SIG_DFL;
    switch (defaults[number]) {
      case DefaultAction::ends:
        EXPECT_TRUE(taken) << "signal " << number << " (" << strsignal(number) << ")";
        break;
      case DefaultAction::stops:
        // Only the stop asked for from outside; the background's stops keep
        // their default.
        EXPECT_EQ(taken, number == SIGTSTP) << "signal " << number;
        break;
      case DefaultAction::nothing:
        EXPECT_EQ(taken, number == SIGWINCH || number == SIGCONT) << "signal " << number;
        break;
    }
  }
  remove_terminal_signals();
  for (int number = 1; number < NSIG; ++number) {
    if (!catchable(number)) continue;
    EXPECT_EQ(handler_of(number), SIG_DFL) << "signal " << number;
  }
}

TEST_F(TerminalSignalsTest, AnInheritedIgnoreStandsButNotForFaultsResizesAndContinues) {
  start_all_with(SIG_IGN);
  install_terminal_signals(-1, -1, termios{}, termios{});
  const struct {
    int number;
    bool stays_ignored;
  } cases[] = {
      {SIGHUP, true},  // nohup
      {SIGINT, true},  // a job in the background of a shell without job control
      {SIGQUIT, true},  {SIGTERM, true},
      {SIGUSR1, true},  {SIGTSTP, true},    // a stop would hang whoever started the program
      {SIGTTOU, true},                      // never taken
      {SIGSEGV, false},                     // a real fault ends the program even while ignored
      {SIGABRT, false}, {SIGWINCH, false},  // ignored or not, a resize changes nothing by itself
      {SIGCONT, false},                     // a continue continues even when ignored
  };
  for (const auto& c : cases) {
    EXPECT_EQ(handler_of(c.number) == SIG_IGN, c.stays_ignored) << strsignal(c.number);
  }
  remove_terminal_signals();
  for (const auto& c : cases) EXPECT_EQ(handler_of(c.number), SIG_IGN) << strsignal(c.number);
}

}  // namespace
}  // namespace bpm
