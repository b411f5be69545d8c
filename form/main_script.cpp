#include "form/main_script.hpp"

#include <array>
#include <cstdint>

// The script does no screen, keyboard, string or lifecycle work of its own:
// each of its steps is one call of a service of the form's layers below.
#include "console/clearing.hpp"
#include "console/colours.hpp"
#include "console/locate.hpp"
#include "console/print_items.hpp"
#include "console/printing.hpp"
#include "form/text_constants.hpp"
#include "input/input_items.hpp"
#include "lifecycle/code_location.hpp"
#include "lifecycle/program_end.hpp"
#include "lifecycle/program_start.hpp"
#include "numbers/arithmetic.hpp"
#include "strings/string_values.hpp"

namespace bpm {

namespace {

ScriptVariables g_variables;

// Every service call of the script stands at a fixed code location, numbered
// in script order as if each call took 16 bytes: the n-th call ends at
// offset 16n - 8. The numbers passed to the helpers below are those n.
void at(int call) {
  set_code_location(static_cast<std::uint16_t>(16 * call - 8));
}

void do_locate(int call, std::uint16_t row, std::uint16_t column) {
  at(call);
  locate(row, column);
}

void do_colour(int call, std::uint16_t foreground, std::uint16_t background) {
  at(call);
  set_color(foreground, background, 0, kGivenForeground | kGivenBackground);
}

/// A print statement of one text constant: three calls.
void print_line(int first_call, const TextConstant& text) {
  at(first_call);
  push_text_constant(text);
  at(first_call + 1);
  print_text_item();
  at(first_call + 2);
  end_line();
}

/// A result line: the rounded delay and its label, five calls with the locate.
void print_result(int first_call, std::uint16_t row, single delay, const TextConstant& label) {
  do_locate(first_call, row, 19);
  at(first_call + 1);
  print_number(delay);
  print_line(first_call + 2, label);
}

/// push_string_variable, push_text_constant and compare_strings: three calls.
bool answer_is(int first_call, const TextConstant& text) {
  at(first_call);
  push_string_variable(g_variables.answer);
  at(first_call + 1);
  push_text_constant(text);
  at(first_call + 2);
  return compare_strings() == Comparison::equal;
}

constexpr std::array<std::uint8_t, 1> kNumberItem = {kItemNumber};
constexpr std::array<std::uint8_t, 1> kStringItem = {kItemString};
constexpr InputStatement kTempoStatement = {&TEXT_PROMPT_BPM, 0x00, kNumberItem};
constexpr InputStatement kAnswerStatement = {&TEXT_PROMPT_MORE, 0x00, kStringItem};

void draw_banner() {
  do_locate(3, 10, 20);
  do_colour(4, 12, 1);
  print_line(5, TEXT_TOP_BORDER);
  do_locate(8, 11, 20);
  print_line(9, TEXT_LEFT_EDGE);
  do_colour(12, 14, 1);
  do_locate(13, 11, 21);
  print_line(14, TEXT_TITLE);
  do_colour(17, 12, 1);
  do_locate(18, 11, 60);
  print_line(19, TEXT_SIDE);
  do_locate(22, 12, 20);
  print_line(23, TEXT_EMPTY_ROW);
  do_locate(26, 13, 20);
  print_line(27, TEXT_SIDE);
  do_colour(30, 7, 1);
  do_locate(31, 13, 21);
  print_line(32, TEXT_CREDIT);
  do_colour(35, 12, 1);
  do_locate(36, 13, 60);
  print_line(37, TEXT_SIDE);
  do_locate(40, 14, 20);
  print_line(41, TEXT_BOTTOM_BORDER);
}

/// Draws the form and reads a tempo until one lies in range.
void read_tempo(DelayVariables& v) {
  for (;;) {
    v.beats_per_second = 0;
    v.beat_ms = 0;
    v.bpm = 0;
    draw_banner();
    do_colour(44, 15, 0);
    do_locate(45, 16, 20);
    at(46);
    begin_input(kTempoStatement);
    at(47);
    if (take_tempo(v.bpm, input_number_item())) return;

    do_locate(89, 18, 20);
    do_colour(90, 12, 0);
    print_line(91, TEXT_RANGE_ERROR);
  }
}

void show_results(const DelayVariables& v) {
  print_result(53, 18, v.delay_4_rounded, TEXT_LABEL_4);
  print_result(58, 19, v.delay_8_rounded, TEXT_LABEL_8);
  print_result(63, 20, v.delay_16_rounded, TEXT_LABEL_16);
  print_result(68, 21, v.delay_32_rounded, TEXT_LABEL_32);
  print_result(73, 22, v.delay_64_rounded, TEXT_LABEL_64);
}

/// The repeat question; true when the answer ends the program.
bool answer_ends_program() {
  do_locate(78, 24, 20);
  do_colour(79, 14, 0);
  at(80);
  begin_input(kAnswerStatement);
  at(81);
  input_string_item();
  at(82);
  assign_string(g_variables.answer);
  return answer_is(83, TEXT_ANSWER_UPPER_N) || answer_is(86, TEXT_ANSWER_LOWER_N);
}

}  // namespace

ScriptVariables& script_variables() {
  return g_variables;
}

void clear_script_variables() {
  g_variables = ScriptVariables{};
}

void run_main_script() {
  at(1);
  program_start();
  DelayVariables& v = g_variables.numbers;
  do {
    at(2);
    clear_screen(-1);
    read_tempo(v);
    compute_delays(v, [](int rounding) { at(48 + rounding); });
    show_results(v);
  } while (!answer_ends_program());
  at(94);
  program_end();
}

Script main_script() {
  return {run_main_script, clear_script_variables};
}

}  // namespace bpm
