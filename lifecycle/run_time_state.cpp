// The reset of everything the form keeps while it runs, lowest first.
#include "lifecycle/run_time_state.hpp"

#include "input/keyboard.hpp"
#include "input/line_editor.hpp"
#include "lifecycle/code_location.hpp"
#include "lifecycle/error_report.hpp"
#include "pc/coprocessor.hpp"
#include "strings/string_values.hpp"

namespace bpm {

namespace {

void (*g_script_variables_reset)() = nullptr;

}  // namespace

void reset_run_time_state() {
  coprocessor().mode = ArithmeticMode::program;
  clear_error_state();
  reset_string_storage();
  reset_keyboard();
  input_line() = InputLineBuffer{};
  set_code_location(0);
  if (g_script_variables_reset != nullptr) g_script_variables_reset();
}

void set_script_variables_reset(void (*reset)()) {
  g_script_variables_reset = reset;
}

}  // namespace bpm
