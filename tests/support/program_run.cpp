#include "tests/support/program_run.hpp"

#include "lifecycle/startup.hpp"

namespace bpm::test {

int ProgramRun::run() {
  platform_.environment = environment;
  platform_.machine = machine;
  return run_program(platform_);
}

void ProgramRun::prepare() {
  platform_.environment = environment;
  platform_.machine = machine;
  prepare_program(platform_);
}

}  // namespace bpm::test
