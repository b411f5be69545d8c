// The form's entry: the terminal checked, taken as the form's PC, the main
// script run on it, and the terminal handed back however the script ends.
#include "form/form_mode.hpp"

#include <exception>
#include <optional>
#include <string>

#include "form/main_script.hpp"
#include "lifecycle/startup.hpp"
#include "pc/terminal_check.hpp"
#include "pc/terminal_platform.hpp"

namespace bpm {

int run_form(const CommandLineRequest&, const Streams& streams, const Environment& environment) {
  const auto report = [&streams](const std::string& line) { streams.err.write(line + "\n"); };
  if (const std::optional<std::string> refusal = terminal_refusal(inspect_terminal(environment))) {
    report(*refusal);
    return 1;
  }
  try {
    TerminalPlatform terminal(environment);
    return run_program(terminal.platform(), main_script());
  } catch (const std::exception& failure) {
    // The terminal is handed back by now; say what stopped the program.
    report(std::string("bpmdelay: ") + failure.what());
    return 1;
  }
}

}  // namespace bpm
