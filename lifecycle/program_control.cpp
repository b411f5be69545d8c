// program_start, program_end and the error report.
#include <cstdint>
#include <cstdio>

#include "console/printing.hpp"
#include "console/screen.hpp"
#include "input/keyboard.hpp"
#include "input/string_values.hpp"
#include "lifecycle/program_end.hpp"
#include "numbers/arithmetic_mode.hpp"
#include "numbers/float_errors.hpp"
#include "platform/platform.hpp"
#include "script/main_script.hpp"
#include "script/services.hpp"

namespace bpm {

namespace {

// Written by set_code_location and read by raise_error. The value 0 means no location is known,
// and the report then leaves that part out.
std::uint16_t g_code_location = 0;

void write_ascii(const char* text, std::size_t length) {
  write_text(reinterpret_cast<const std::uint8_t*>(text), static_cast<std::uint16_t>(length));
}

// Restores the video and presents the display before throwing, so the last screen is already shown
// when ProgramEnd unwinds the stack.
[[noreturn]] void end_with(int status) {
  video_restore();
  platform().display.present();
  throw ProgramEnd{status};
}

}  // namespace

void set_code_location(std::uint16_t location) {
  g_code_location = location;
}

void program_start() {
  check_break();
  clear_pending_float_error();
  clear_script_variables();
  reset_string_storage();
  set_arithmetic_mode(ArithmeticMode::program);
}

void program_end() {
  end_with(0);
}

bool check_pending_float_error() {
  return pending_float_error() != 0;
}

void raise_error(std::uint8_t number) {
  set_arithmetic_mode(ArithmeticMode::program);
  const std::uint8_t pending = take_pending_float_error();
  // A pending float error takes precedence over the number passed in: with 3 pending,
  // raise_error(5) reports "Error 3".
  const int value = pending != 0 ? pending : number;
  const std::uint16_t location = g_code_location;
  screen().attribute = 0x07;
  end_line();
  char text[48];
  int length = std::snprintf(text, sizeof text, "Error %d", value);
  // The longest text, "Error 255 at pgm-ctr: 65535", has 27 characters and fits the buffer, so the
  // sum of both lengths never passes its end.
  if (location != 0) {
    length += std::snprintf(text + length, sizeof text - static_cast<std::size_t>(length),
                            " at pgm-ctr: %u", location);
  }
  write_ascii(text, static_cast<std::size_t>(length));
  end_with(1);
}

}  // namespace bpm
