// The form's whole program in memory: a screen, a scripted keyboard, an
// environment and a machine description.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "lifecycle/program_end.hpp"
#include "pc/platform.hpp"
#include "tests/form_support/memory_display.hpp"
#include "tests/form_support/scripted_keys.hpp"

namespace bpm::test {

/// The whole program in memory: a screen, a scripted keyboard, an
/// environment and a machine description.
struct ProgramRun {
  /// The tests' arithmetic (tests/numbers/bit_arithmetic.hpp) is the
  /// program's from now on.
  explicit ProgramRun(VideoState video = {});

  MemoryDisplay display;
  ScriptedKeys keys;
  std::vector<std::string> environment;
  MachineDescription machine;

  /// Runs the program until it ends; returns the exit status.
  int run();

  /// Runs a call that must end the program with a run-time error report and
  /// gives the report's "Error" and number; whatever follows is not compared.
  /// None when the call returned.
  template <class Call>
  std::optional<std::string> report_of(Call call) {
    if (!run_to_program_end(call)) return std::nullopt;
    const std::string line = display.text(display.cursor_row, 1, 20);
    return line.substr(0, line.find(' ', 6));
  }

  /// Installs this run's platform and the program's start-up state without
  /// running the script, for tests of single services.
  void prepare();

 private:
  Platform platform_{display, keys, {}, {}};
};

}  // namespace bpm::test
