#include "lifecycle/startup.hpp"
#include "platform/terminal_platform.hpp"

int main() {
  bpm::TerminalPlatform terminal;
  return bpm::run_program(terminal.platform());
}
