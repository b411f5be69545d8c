#pragma once

#include <termios.h>

namespace bpm {

/// Takes over the signals that concern the terminal while the program runs:
///   SIGINT (also raised by a BREAK on the line) requests a break and wakes
///   the key wait;
///   SIGWINCH asks for a redraw and wakes the key wait;
///   SIGTERM, SIGHUP, SIGQUIT and the fatal SIGSEGV, SIGBUS, SIGILL, SIGFPE
///   and SIGABRT put the settings found back, reset the colours and show the
///   cursor, then end the program by the signal as it would have ended;
///   SIGTSTP does the same and stops; SIGCONT takes the raw settings again
///   and asks for a redraw.
/// `terminal_fd` is the terminal's input, whose settings are `found` and
/// `raw`; `output_fd` its output.
void install_terminal_signals(int terminal_fd, int output_fd, const termios& found,
                              const termios& raw);
/// Puts back the handlers found at installation and closes the wake pipe.
void remove_terminal_signals();

/// Tells the handlers whether the terminal is in the raw settings now.
void note_raw_settings(bool active);
/// Tells the handlers whether the program has drawn on the terminal, so that
/// an ending signal resets the colours and shows the cursor.
void note_screen_drawn(bool drawn);

/// A descriptor that becomes readable when a handler wants the key wait to
/// end (a break or a redraw).
int signal_wake_fd();
/// Empties the wake descriptor after a wait.
void drain_signal_wake();
/// Whether a redraw was asked for since the last call (a resize or a
/// continue after a stop).
bool take_redraw_request();

}  // namespace bpm
