// The signal handlers of the terminal, which use only async-signal-safe
// calls, and the table of what each signal does.
#include "terminal/terminal_signals.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>

#include "io/write_all.hpp"
#include "terminal/interrupt_request.hpp"
#include "terminal/prompt_line.hpp"

namespace bpm {

namespace {

// Everything here is read by signal handlers, so it is plain data set before
// the handlers are installed, or a sig_atomic_t.
int g_terminal_fd = -1;
int g_output_fd = -1;
termios g_found{};
termios g_raw{};
int g_wake[2] = {-1, -1};
volatile std::sig_atomic_t g_raw_active = 0;
volatile std::sig_atomic_t g_drawn = 0;
volatile std::sig_atomic_t g_redraw = 0;
volatile std::sig_atomic_t g_resumed = 0;
// What is written on handing the terminal back after drawing on it.
char g_leave[64];
std::size_t g_leave_length = 0;

void wake() {
  const int saved_errno = errno;
  [[maybe_unused]] const ssize_t ignored = write(g_wake[1], "!", 1);
  errno = saved_errno;
}

/// Only async-signal-safe calls: the terminal as the program found it, and
/// the cursor where the shell's prompt goes after an ending or a stop. A
/// terminal that takes no output gets the settings but not the bytes.
void hand_back_terminal(bool ending) {
  const int saved_errno = errno;
  if (g_raw_active) tcsetattr(g_terminal_fd, TCSANOW, &g_found);
  if (g_drawn) {
    char bytes[sizeof g_leave + 16];
    std::copy(g_leave, g_leave + g_leave_length, bytes);
    const std::size_t length =
        g_leave_length + append_prompt_move(bytes + g_leave_length, 16, ending);
    write_all(g_output_fd, {bytes, length}, kHandBackPatience);
  }
  errno = saved_errno;
}

void on_ending(int signal_number) {
  hand_back_terminal(true);
  // The signal is blocked while its handler runs, so it takes effect, with
  // its default action, as soon as the handler returns.
  std::signal(signal_number, SIG_DFL);
  raise(signal_number);
}

void on_break(int signal_number) {
  // The break ends the program in order, which writes to the terminal; one
  // that takes no output would keep it waiting for ever, so the program
  // ends by the signal instead, as at any other ending signal.
  if (!takes_output_within(g_output_fd, kHandBackPatience)) return on_ending(signal_number);
  request_interrupt();
  wake();
}

void on_resize(int) {
  g_redraw = 1;
  wake();
}

void on_continue(int) {
  const int saved_errno = errno;
  if (g_raw_active) tcsetattr(g_terminal_fd, TCSANOW, &g_raw);
  errno = saved_errno;
  g_redraw = 1;
  g_resumed = 1;
  wake();
}

void on_stop(int) {
  hand_back_terminal(false);
  const int saved_errno = errno;
  // Stopped by SIGTSTP itself, with its default action for the moment, as a
  // shell expects of a job ("Stopped", status 148); SIGSTOP would say
  // "Stopped (signal)". In a process group that no shell could continue the
  // system discards it, and the program goes on.
  struct sigaction own {};
  struct sigaction plain {};
  plain.sa_handler = SIG_DFL;
  sigemptyset(&plain.sa_mask);
  sigaction(SIGTSTP, &plain, &own);
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, SIGTSTP);
  sigset_t before;
  sigprocmask(SIG_UNBLOCK, &stop, &before);
  raise(SIGTSTP);
  sigprocmask(SIG_SETMASK, &before, nullptr);
  sigaction(SIGTSTP, &own, nullptr);
  errno = saved_errno;
  // Continued: the shell had the terminal meanwhile.
  on_continue(SIGCONT);
}

/// What an ignore set by whoever started the program means for a signal.
enum class InheritedIgnore : bool {
  /// Their choice, kept: nohup ignores SIGHUP, a shell SIGINT and SIGQUIT
  /// for a job in the background.
  stands,
  /// Taken over all the same.
  overruled,
};

struct SignalRole {
  int number;
  void (*handler)(int);
  int flags;
  InheritedIgnore ignore;
};

constexpr auto kStands = InheritedIgnore::stands, kOverruled = InheritedIgnore::overruled;

// What each signal does to the program while it runs. SIGTTIN and SIGTTOU
// keep their default, a stop: they come only when the program uses the
// terminal from the background, where it is only after a stop has handed the
// terminal back, and a setting changed from there stops before it takes
// effect. A handler of theirs would let that change through.
constexpr SignalRole kSignalRoles[] = {
    {SIGINT, on_break, SA_RESTART, kStands},  // the break request
    // A new size: redraw. Its default does nothing either, so an ignore
    // says nothing.
    {SIGWINCH, on_resize, SA_RESTART, kOverruled},
    {SIGTSTP, on_stop, SA_RESTART, kStands},  // hand the terminal back and stop
    // Take it again and redraw; a continue continues even when ignored.
    {SIGCONT, on_continue, SA_RESTART, kOverruled},
    // Every other signal whose default ends the program: hand the terminal
    // back and end by the signal.
    {SIGTERM, on_ending, 0, kStands},
    {SIGHUP, on_ending, 0, kStands},
    {SIGQUIT, on_ending, 0, kStands},
    {SIGUSR1, on_ending, 0, kStands},
    {SIGUSR2, on_ending, 0, kStands},
    {SIGALRM, on_ending, 0, kStands},
    {SIGVTALRM, on_ending, 0, kStands},
    {SIGPROF, on_ending, 0, kStands},
    {SIGPIPE, on_ending, 0, kStands},
    {SIGPOLL, on_ending, 0, kStands},
    {SIGXCPU, on_ending, 0, kStands},
    {SIGXFSZ, on_ending, 0, kStands},
#ifdef SIGPWR
    {SIGPWR, on_ending, 0, kStands},
#endif
#ifdef SIGSTKFLT
    {SIGSTKFLT, on_ending, 0, kStands},
#endif
    // The program's own faults likewise. The system ends the program on a
    // real one even while it is ignored, so the terminal is handed back first.
    {SIGSEGV, on_ending, 0, kOverruled},
    {SIGBUS, on_ending, 0, kOverruled},
    {SIGILL, on_ending, 0, kOverruled},
    {SIGFPE, on_ending, 0, kOverruled},
    {SIGABRT, on_ending, 0, kOverruled},
    {SIGTRAP, on_ending, 0, kOverruled},
    {SIGSYS, on_ending, 0, kOverruled},
};

// The handlers found at installation, by signal number, of the signals taken.
struct sigaction g_previous[NSIG];
bool g_taken[NSIG];

void take_over(const SignalRole& role) {
  struct sigaction found {};
  if (sigaction(role.number, nullptr, &found) != 0) return;
  if (role.ignore == InheritedIgnore::stands && found.sa_handler == SIG_IGN) return;
  struct sigaction action {};
  action.sa_handler = role.handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = role.flags;
  g_taken[role.number] = sigaction(role.number, &action, &g_previous[role.number]) == 0;
}

}  // namespace

void install_terminal_signals(int terminal_fd, int output_fd, const termios& found,
                              const termios& raw, std::string_view leave) {
  g_leave_length = leave.copy(g_leave, sizeof g_leave);
  g_terminal_fd = terminal_fd;
  g_output_fd = output_fd;
  g_found = found;
  g_raw = raw;
  if (pipe(g_wake) == 0) {
    for (const int fd : g_wake) {
      fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
      fcntl(fd, F_SETFD, FD_CLOEXEC);
    }
  }
  for (const SignalRole& role : kSignalRoles) take_over(role);
  // The real-time signals end the program too; their numbers are known only
  // at run time.
  for (int number = SIGRTMIN; number <= SIGRTMAX; ++number) {
    take_over({number, on_ending, 0, kStands});
  }
}

void remove_terminal_signals() {
  forget_prompt_line();
  for (int number = 1; number < NSIG; ++number) {
    if (g_taken[number]) sigaction(number, &g_previous[number], nullptr);
    g_taken[number] = false;
  }
  for (int& fd : g_wake) {
    if (fd >= 0) close(fd);
    fd = -1;
  }
}

void note_raw_settings(bool active) {
  g_raw_active = active ? 1 : 0;
}

void note_screen_drawn(bool drawn) {
  g_drawn = drawn ? 1 : 0;
}

bool screen_drawn() {
  return g_drawn != 0;
}

int signal_wake_fd() {
  return g_wake[0];
}

void drain_signal_wake() {
  char buffer[64];
  while (g_wake[0] >= 0 && read(g_wake[0], buffer, sizeof buffer) > 0) {
  }
}

bool take_redraw_request() {
  if (g_redraw == 0) return false;
  g_redraw = 0;
  return true;
}

bool take_resume_request() {
  if (g_resumed == 0) return false;
  g_resumed = 0;
  return true;
}

}  // namespace bpm
