// The program with MIDI: the same as bpmdelay, linked with the ALSA
// sequencer's library, which bpmdelay runs in its place for the MIDI
// options so that its other runs start without loading the library.
#include <unistd.h>

#include <exception>
#include <optional>
#include <string>

#include "clock/clock_mode.hpp"
#include "command_line/command_line.hpp"
#include "form/main_script.hpp"
#include "lifecycle/startup.hpp"
#include "platform/terminal_check.hpp"
#include "platform/terminal_output.hpp"
#include "platform/terminal_platform.hpp"
#include "tap/tap_mode.hpp"

int main(int argc, char** argv) {
  if (const std::optional<int> status =
          bpm::run_command_line(argc, argv, bpm::run_tap_mode, bpm::run_clock_mode)) {
    return *status;
  }
  if (const std::optional<std::string> refusal = bpm::terminal_refusal(bpm::inspect_terminal())) {
    bpm::write_all(STDERR_FILENO, *refusal + "\n");
    return 1;
  }
  try {
    bpm::TerminalPlatform terminal;
    return bpm::run_program(terminal.platform(), bpm::main_script());
  } catch (const std::exception& failure) {
    bpm::write_all(STDERR_FILENO, std::string("bpmdelay: ") + failure.what() + "\n");
    return 1;
  }
}
