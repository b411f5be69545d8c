#pragma once

#include <termios.h>

namespace bpm {

/// Takes over the signals that concern the terminal while the program runs:
///   SIGINT (also raised by a BREAK on the line) requests a break and wakes
///   the key wait;
///   SIGWINCH asks for a redraw and wakes the key wait;
///   every signal whose default ends the program (SIGTERM, SIGHUP, SIGQUIT,
///   SIGUSR1, SIGALRM, the real-time signals, the faults SIGSEGV, SIGABRT and
///   their kind, ...) puts the settings found back, resets the colours and
///   shows the cursor, then ends the program by the signal as it would have
///   ended;
///   SIGTSTP does the same and stops; SIGCONT takes the raw settings again
///   and asks for a redraw.
/// A signal ignored by whoever started the program stays ignored, but for
/// the faults (which end it regardless), SIGWINCH and SIGCONT.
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
