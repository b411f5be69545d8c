/*
 * Copies the test's environment and machine into the platform at each call, so changes made after
 * run or prepare come too late.
 */
#include "tests/support/program_run.hpp"

#include "lifecycle/startup.hpp"
#include "script/main_script.hpp"

namespace bpm::test {

int ProgramRun::run() {
  platform_.environment = environment;
  platform_.machine = machine;
  return run_program(platform_, main_script());
}

void ProgramRun::prepare() {
  platform_.environment = environment;
  platform_.machine = machine;
  prepare_program(platform_, main_script());
}

}  // namespace bpm::test
