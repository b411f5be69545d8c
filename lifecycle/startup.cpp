#include "lifecycle/startup.hpp"

#include "console/screen.hpp"
#include "input/keyboard.hpp"
#include "input/string_values.hpp"
#include "lifecycle/program_end.hpp"
#include "numbers/arithmetic_mode.hpp"
#include "numbers/float_errors.hpp"
#include "platform/break_request.hpp"
#include "script/main_script.hpp"
#include "script/services.hpp"

namespace bpm {

namespace {

void start_up(Platform& machine) {
  install_platform(machine);
  select_keyboard_services();
  reset_keyboard();
  set_code_location(0);
  clear_pending_float_error();
  set_arithmetic_mode(ArithmeticMode::program);
  video_initialise(machine.display);
  set_cursor_hidden(true);
  clear_break_request();
}

}  // namespace

int run_program(Platform& machine) {
  try {
    start_up(machine);
    run_main_script();
  } catch (const ProgramEnd& end) {
    return end.exit_status;
  }
}

void prepare_program(Platform& machine) {
  start_up(machine);
  clear_script_variables();
  reset_string_storage();
}

}  // namespace bpm
