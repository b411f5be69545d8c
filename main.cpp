// The program. Built twice: as bpmdelay, and with BPMDELAY_WITH_CLOCK as
// bpmdelay-midi, which adds the clock's modes and links the ALSA sequencer's
// library; bpmdelay runs that one in its place for the MIDI options, so that
// its other runs start without loading the library.
#include <unistd.h>

#include <exception>
#include <optional>
#include <string>

#include "request/mode.hpp"
#include "form/main_script.hpp"
#include "io/environment.hpp"
#include "lifecycle/startup.hpp"
#include "pc/terminal_check.hpp"
#include "io/write_all.hpp"
#include "pc/terminal_platform.hpp"
#include "tap/tap_session.cpp"
#ifdef BPMDELAY_WITH_CLOCK
#include "clock/clock_modes.hpp"
#endif

namespace {

#ifdef BPMDELAY_WITH_CLOCK
constexpr bpm::ClockMode kClockMode = bpm::run_clock_mode;
#else
constexpr bpm::ClockMode kClockMode = nullptr;
#endif

void report(const std::string& line) {
  bpm::write_all(STDERR_FILENO, line + "\n");
}

}  // namespace

int main(int argc, char** argv) {
  // Tempos given as arguments or through a pipe are worked out without a
  // screen, and the taps without the form.
  if (const std::optional<int> status =
          bpm::run_command_line(argc, argv, bpm::run_tap_mode, kClockMode)) {
    return *status;
  }
  if (const std::optional<std::string> refusal = bpm::terminal_refusal(bpm::inspect_terminal())) {
    report(*refusal);
    return 1;
  }
  try {
    bpm::TerminalPlatform terminal(bpm::process_environment());
    return bpm::run_program(terminal.platform(), bpm::main_script());
  } catch (const std::exception& failure) {
    // The terminal is handed back by now; say what stopped the program.
    report(std::string("bpmdelay: ") + failure.what());
    return 1;
  }
}
