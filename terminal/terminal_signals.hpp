// The signals that concern the terminal while the program runs on it: the
// interrupt, a resize, a stop and its continue, every ending signal.
#pragma once

#include <termios.h>

#include <chrono>
#include <string_view>

namespace bpm {

/// How long handing the terminal back waits for a terminal that takes no
/// output (one that stopped reading, as over a stalled link) before it gives
/// the bytes up: a program that ends must not wait on its terminal for ever.
inline constexpr std::chrono::milliseconds kHandBackPatience{200};

/// What the form's full screen needs from an ending signal or a stop once it
/// has drawn: CAN ends any escape sequence the interrupted program was
/// writing; then the default colours, the cursor shown, and the bottom row's
/// start, from where the handler takes the cursor to the prompt line that
/// the form noted (terminal/prompt_line.hpp) for whatever the shell writes
/// next.
inline constexpr std::string_view kLeaveFullScreen = "\x18\x1b[0m\x1b[?25h\x1b[999;1H";

/// Takes over the signals that concern the terminal while the program runs:
///   SIGINT (also raised by a BREAK on the line) requests an interrupt and wakes
///   the key wait, or, when the terminal takes no output, ends the program
///   by the signal as below, since the orderly end would wait on it;
///   SIGWINCH asks for a redraw and wakes the key wait;
///   every signal whose default ends the program (SIGTERM, SIGHUP, SIGQUIT,
///   SIGUSR1, SIGALRM, the real-time signals, the faults SIGSEGV, SIGABRT and
///   their kind, ...) puts the settings found back and, once the program
///   has drawn, writes `leave` (the form's resets the colours and shows the
///   cursor) as far as the terminal takes it within kHandBackPatience, then
///   ends the program by the signal as it would have ended;
///   SIGTSTP does the same and stops; SIGCONT takes the raw settings again
///   and asks for a redraw.
/// A signal ignored by whoever started the program stays ignored, but for
/// the faults (which end it regardless), SIGWINCH and SIGCONT.
/// `terminal_fd` is the terminal's input, whose settings are `found` and
/// `raw`; `output_fd` its output, and `leave` what is written there on
/// handing it back once the program has drawn (at most 64 bytes are kept).
void install_terminal_signals(int terminal_fd, int output_fd, const termios& found,
                              const termios& raw, std::string_view leave = kLeaveFullScreen);
/// Puts back the handlers found at installation and closes the wake pipe.
void remove_terminal_signals();

/// Tells the handlers whether the terminal is in the raw settings now.
void note_raw_settings(bool active);
/// Tells the handlers whether the program has drawn on the terminal, so that
/// an ending signal or a stop leaves it as `leave` says.
void note_screen_drawn(bool drawn);
/// Whether the program has drawn on the terminal, as last noted.
bool screen_drawn();

/// A descriptor that becomes readable when a handler wants the key wait to
/// end (a break or a redraw).
int signal_wake_fd();
/// Empties the wake descriptor after a wait.
void drain_signal_wake();
/// Whether a redraw was asked for since the last call (a resize or a
/// continue after a stop).
bool take_redraw_request();
/// Whether the program was continued since the last call: the time it was
/// stopped passed without it.
bool take_resume_request();

}  // namespace bpm
