#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.hpp"
#include "tests/support/memory_display.hpp"
#include "tests/support/scripted_keys.hpp"

namespace bpm::test {

/// The whole program in memory: a screen, a scripted keyboard, an
/// environment and a machine description.
struct ProgramRun {
  explicit ProgramRun(VideoState video = {}) : display(video) {}

  MemoryDisplay display;
  ScriptedKeys keys;
  std::vector<std::string> environment;
  MachineDescription machine;

  /// Runs the program until it ends; returns the exit status.
  int run();

  /// Installs this run's platform and the program's start-up state without
  /// running the script, for tests of single services.
  void prepare();

 private:
  Platform platform_{display, keys, {}, {}};
};

}  // namespace bpm::test
