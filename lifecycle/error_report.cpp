// The run-time error report: "Error", the number and where the failing call
// stands, on a line of its own.
#include "lifecycle/error_report.hpp"

#include <string_view>

#include "console/printing.hpp"
#include "console/screen.hpp"
#include "lifecycle/code_location.hpp"
#include "lifecycle/long_to_decimal.hpp"
#include "numbers/float_errors.hpp"
#include "pc/coprocessor.hpp"

namespace bpm {

namespace {

constexpr std::uint8_t kReportAttribute = 0x07;

void write_ascii(std::string_view text) {
  write_text(reinterpret_cast<const std::uint8_t*>(text.data()),
             static_cast<std::uint16_t>(text.size()));
}

void write_decimal(std::int32_t value) {
  DecimalText text;
  const std::uint16_t length = long_to_decimal(value, text);
  write_text(text.data(), length);
}

/// The screen model as a fresh start sets it up for the mode in force: the
/// text window is the whole screen again. The cursor stays where it is.
void set_up_screen_model() {
  ScreenState& s = screen();
  s.window_left = 1;
  s.window_top = 1;
  s.window_right = s.columns;
  s.window_bottom = s.rows;
}

}  // namespace

void write_error_report(std::uint8_t raised) {
  // Whatever the arithmetic was doing is abandoned.
  coprocessor().mode = ArithmeticMode::program;
  // An arithmetic error still waiting to be reported is the one shown.
  const std::uint8_t pending = take_pending_float_error(coprocessor());
  const std::uint8_t value = pending != 0 ? pending : raised;
  const std::uint32_t location = code_location();

  video_restore();
  set_up_screen_model();
  screen().attribute = kReportAttribute;
  end_line();
  write_ascii("Error");
  write_decimal(value);
  if (location != 0) {
    write_ascii(" at pgm-ctr:");
    write_decimal(static_cast<std::int32_t>(location));
  }
}

void clear_error_state() {
  coprocessor().pending_error = 0;
}

}  // namespace bpm
