// program_start and program_end: the first and last statements of the script.
#include "console/screen.hpp"
#include "input/string_values.hpp"
#include "lifecycle/error_report.hpp"
#include "lifecycle/program_end.hpp"
#include "numbers/arithmetic_mode.hpp"
#include "platform/platform.hpp"
#include "script/main_script.hpp"
#include "script/services.hpp"

namespace bpm {

void program_start() {
  // A break that arrived after start-up ends the program here, before the
  // script has drawn anything.
  check_break();
  clear_error_state();
  clear_script_variables();
  reset_string_storage();
  // The PC resets its timer and speaker here; a terminal has neither.
  set_arithmetic_mode(ArithmeticMode::program);
}

void end_program(int exit_status) {
  video_restore();
  platform().display.present();
  throw ProgramEnd{exit_status};
}

void program_end() {
  end_program(kExitNormal);
}

}  // namespace bpm
