#include "lifecycle/command_line.hpp"
#include "lifecycle/startup.hpp"
#include "platform/terminal_platform.hpp"

int main(int argc, char** argv) {
  if (const std::optional<int> status = bpm::run_command_line(argc, argv)) return *status;
  bpm::TerminalPlatform terminal;
  return bpm::run_program(terminal.platform());
}
