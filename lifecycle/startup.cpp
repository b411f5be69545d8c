// The start-up: the platform installed, the settings and the machine read,
// the checks, the screen and keyboard prepared, then the script.
#include "lifecycle/startup.hpp"

#include <cstdint>

#include "console/screen.hpp"
#include "input/keyboard.hpp"
#include "lifecycle/machine_decisions.hpp"
#include "lifecycle/program_end.hpp"
#include "lifecycle/run_time_state.hpp"
#include "lifecycle/settings.hpp"
#include "lifecycle/startup_checks.hpp"
#include "numbers/engine_choice.hpp"
#include "pc/break_request.hpp"
#include "pc/coprocessor.hpp"
#include "strings/string_storage.hpp"

namespace bpm {

namespace {

bool is_text_mode(std::uint8_t mode) {
  return mode <= 3 || mode == 7;
}

/// Everything before the script's first statement. Returns false when a
/// start-up check refused the machine; the refusal has been written then,
/// and nothing has been drawn.
bool start_up(Platform& machine, const Script& script) {
  install_platform(machine);
  set_script_variables_reset(script.clear_variables);

  // Detection: the settings, the machine and the keyboard.
  const StartupSettings settings = read_startup_settings(machine.environment);
  const bool coprocessor_is_used = coprocessor_used(machine.machine, settings.coprocessor);
  const std::uint8_t video_mode = machine.display.startup_state().mode;
  const bool snow_safe = snow_safe_output(video_mode, settings.cga_snow_check);
  select_keyboard_services(read_setting(machine.environment, "101KEY"));

  // The floating-point engine, by the coprocessor decision.
  coprocessor().engine = engine_for(coprocessor_is_used);

  if (const auto refusal = first_failed_check(machine.machine, coprocessor_is_used)) {
    machine.write_message(refusal->message);
    return false;
  }
  set_string_memory(memory_beyond_program(machine.machine));

  reset_run_time_state();

  video_initialise(machine.display);
  set_snow_safe_output(snow_safe);
  if (is_text_mode(video_mode)) set_cursor_hidden(true);

  // A break pressed while the program was starting is forgotten.
  clear_break_request();
  return true;
}

}  // namespace

int run_program(Platform& machine, const Script& script) {
  if (!start_up(machine, script)) return kExitFailure;
  return run_to_program_end(script.run).value_or(kExitNormal);
}

bool prepare_program(Platform& machine, const Script& script) {
  return start_up(machine, script);
}

}  // namespace bpm
