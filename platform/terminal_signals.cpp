#include "platform/terminal_signals.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <iterator>

#include "platform/break_request.hpp"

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

// CAN ends any escape sequence the interrupted program was writing; then the
// default colours, the cursor shown, and the bottom row's start for whatever
// the shell writes next.
constexpr char kLeaveScreen[] = "\x18\x1b[0m\x1b[?25h\x1b[999;1H";

void wake() {
  const int saved_errno = errno;
  [[maybe_unused]] const ssize_t ignored = write(g_wake[1], "!", 1);
  errno = saved_errno;
}

/// Only async-signal-safe calls: the terminal as the program found it.
void hand_back_terminal() {
  const int saved_errno = errno;
  if (g_raw_active) tcsetattr(g_terminal_fd, TCSANOW, &g_found);
  if (g_drawn) {
    [[maybe_unused]] const ssize_t ignored =
        write(g_output_fd, kLeaveScreen, sizeof kLeaveScreen - 1);
  }
  errno = saved_errno;
}

void on_break(int) {
  request_break();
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
  wake();
}

void on_stop(int) {
  hand_back_terminal();
  raise(SIGSTOP);
  // Continued: the shell had the terminal meanwhile.
  on_continue(SIGCONT);
}

void on_ending(int signal_number) {
  hand_back_terminal();
  // The signal is blocked while its handler runs, so it takes effect, with
  // its default action, as soon as the handler returns.
  std::signal(signal_number, SIG_DFL);
  raise(signal_number);
}

struct SignalRole {
  int number;
  void (*handler)(int);
  int flags;
};

// What each signal does to the program while it runs.
constexpr SignalRole kSignalRoles[] = {
    {SIGINT, on_break, SA_RESTART},      // the break request
    {SIGWINCH, on_resize, SA_RESTART},   // a new size: redraw
    {SIGTSTP, on_stop, SA_RESTART},      // hand the terminal back and stop
    {SIGCONT, on_continue, SA_RESTART},  // take it again and redraw
    {SIGTERM, on_ending, 0},             // ending signals: hand it back and end by the signal
    {SIGHUP, on_ending, 0},
    {SIGQUIT, on_ending, 0},
    {SIGSEGV, on_ending, 0},  // fatal faults likewise
    {SIGBUS, on_ending, 0},
    {SIGILL, on_ending, 0},
    {SIGFPE, on_ending, 0},
    {SIGABRT, on_ending, 0},
};
struct sigaction g_previous[std::size(kSignalRoles)];

void install(int signal_number, void (*handler)(int), int flags, struct sigaction& previous) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = flags;
  sigaction(signal_number, &action, &previous);
}

}  // namespace

void install_terminal_signals(int terminal_fd, int output_fd, const termios& found,
                              const termios& raw) {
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
  for (std::size_t i = 0; i < std::size(kSignalRoles); ++i) {
    const SignalRole& role = kSignalRoles[i];
    install(role.number, role.handler, role.flags, g_previous[i]);
  }
}

void remove_terminal_signals() {
  for (std::size_t i = 0; i < std::size(kSignalRoles); ++i) {
    sigaction(kSignalRoles[i].number, &g_previous[i], nullptr);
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

}  // namespace bpm
