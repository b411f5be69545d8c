#include <unistd.h>

#include <exception>
#include <optional>
#include <string>

#include "command_line/command_line.hpp"
#include "form/main_script.hpp"
#include "lifecycle/startup.hpp"
#include "platform/terminal_check.hpp"
#include "platform/terminal_output.hpp"
#include "platform/terminal_platform.hpp"
#include "tap/tap_mode.hpp"

namespace {

void report(const std::string& line) {
  bpm::write_all(STDERR_FILENO, line + "\n");
}

}  // namespace

int main(int argc, char** argv) {
  // Tempos given as arguments or through a pipe are worked out without a
  // screen, and the taps without the form.
  if (const std::optional<int> status = bpm::run_command_line(argc, argv, bpm::run_tap_mode)) {
    return *status;
  }
  if (const std::optional<std::string> refusal = bpm::terminal_refusal(bpm::inspect_terminal())) {
    report(*refusal);
    return 1;
  }
  try {
    bpm::TerminalPlatform terminal;
    return bpm::run_program(terminal.platform(), bpm::main_script());
  } catch (const std::exception& failure) {
    // The terminal is handed back by now; say what stopped the program.
    report(std::string("bpmdelay: ") + failure.what());
    return 1;
  }
}
