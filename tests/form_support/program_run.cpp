// The form's whole program run in memory.
#include "tests/form_support/program_run.hpp"

#include "form/main_script.hpp"
#include "lifecycle/startup.hpp"
#include "pc/coprocessor.hpp"
#include "tests/numbers/bit_arithmetic.hpp"

namespace bpm::test {

// The arithmetic is chosen here, before either way of starting the program.
ProgramRun::ProgramRun(VideoState video) : display(video) {
  use_test_arithmetic(coprocessor());
}

// Environment and machine reach the platform only now, so a test can set them after construction,
// up to this call.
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
