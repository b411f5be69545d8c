// The main script, statement by statement, each a call of a service at its
// fixed code location.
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
#include "pc/coprocessor.hpp"
#include "strings/string_values.hpp"

namespace bpm {

namespace {

ScriptVariables g_variables;

/// The script's statements in the order in which they stand in it.
enum class Statement : std::uint8_t {
  start,
  clear,
  locate_top_border,
  colour_frame,
  print_top_border,
  locate_left_edge,
  print_left_edge,
  colour_title,
  locate_title,
  print_title,
  colour_title_side,
  locate_title_side,
  print_title_side,
  locate_empty_row,
  print_empty_row,
  locate_credit_edge,
  print_credit_edge,
  colour_credit,
  locate_credit,
  print_credit,
  colour_credit_side,
  locate_credit_side,
  print_credit_side,
  locate_bottom_border,
  print_bottom_border,
  colour_prompt,
  locate_prompt,
  input_tempo,
  take_tempo,
  round_delays,
  result_4,
  result_8,
  result_16,
  result_32,
  result_64,
  locate_question,
  colour_question,
  input_answer,
  take_answer,
  assign_answer,
  answer_is_upper_n,
  answer_is_lower_n,
  locate_range_error,
  colour_range_error,
  print_range_error,
  end,
};

/// How many service calls a statement makes.
constexpr int calls_of(Statement statement) {
  switch (statement) {
    case Statement::print_top_border:
    case Statement::print_left_edge:
    case Statement::print_title:
    case Statement::print_title_side:
    case Statement::print_empty_row:
    case Statement::print_credit_edge:
    case Statement::print_credit:
    case Statement::print_credit_side:
    case Statement::print_bottom_border:
    case Statement::print_range_error:
      return 3;  // push_text_constant, print_text_item, end_line
    case Statement::answer_is_upper_n:
    case Statement::answer_is_lower_n:
      return 3;  // push_string_variable, push_text_constant, compare_strings
    case Statement::round_delays:
      return 5;  // round_places for each note
    case Statement::result_4:
    case Statement::result_8:
    case Statement::result_16:
    case Statement::result_32:
    case Statement::result_64:
      return 5;  // locate, print_number and a print statement of the label
    default:
      return 1;
  }
}

/// The number of the statement's first service call, counted from 1
/// through the script.
constexpr int first_call(Statement statement) {
  int call = 1;
  for (int s = 0; s < static_cast<int>(statement); ++s) call += calls_of(static_cast<Statement>(s));
  return call;
}
static_assert(first_call(Statement::round_delays) == 48);
static_assert(first_call(Statement::end) == 94);

// Every service call of the script stands at a fixed code location, as if
// each call took 16 bytes: the n-th call ends at offset 16n - 8. `call` is
// the call's place within its statement.
void at(Statement statement, int call = 0) {
  set_code_location(static_cast<std::uint16_t>(16 * (first_call(statement) + call) - 8));
}

void do_locate(Statement statement, std::uint16_t row, std::uint16_t column) {
  at(statement);
  locate(row, column);
}

void do_colour(Statement statement, std::uint16_t foreground, std::uint16_t background) {
  at(statement);
  set_color(foreground, background, 0, kGivenForeground | kGivenBackground);
}

/// A print statement of one text constant, from its `call`-th call on.
void print_line(Statement statement, const TextConstant& text, int call = 0) {
  at(statement, call);
  push_text_constant(text);
  at(statement, call + 1);
  print_text_item();
  at(statement, call + 2);
  end_line();
}

/// A result line: the rounded delay and its label.
void print_result(Statement statement, std::uint16_t row, single delay, const TextConstant& label) {
  do_locate(statement, row, 19);
  at(statement, 1);
  print_number(delay);
  print_line(statement, label, 2);
}

/// Whether the answer is the text.
bool answer_is(Statement statement, const TextConstant& text) {
  at(statement);
  push_string_variable(g_variables.answer);
  at(statement, 1);
  push_text_constant(text);
  at(statement, 2);
  return compare_strings() == Comparison::equal;
}

constexpr std::array<std::uint8_t, 1> kNumberItem = {kItemNumber};
constexpr std::array<std::uint8_t, 1> kStringItem = {kItemString};
constexpr InputStatement kTempoStatement = {&TEXT_PROMPT_BPM, 0x00, kNumberItem};
constexpr InputStatement kAnswerStatement = {&TEXT_PROMPT_MORE, 0x00, kStringItem};

void draw_banner() {
  do_locate(Statement::locate_top_border, 10, 20);
  do_colour(Statement::colour_frame, 12, 1);
  print_line(Statement::print_top_border, TEXT_TOP_BORDER);
  do_locate(Statement::locate_left_edge, 11, 20);
  print_line(Statement::print_left_edge, TEXT_LEFT_EDGE);
  do_colour(Statement::colour_title, 14, 1);
  do_locate(Statement::locate_title, 11, 21);
  print_line(Statement::print_title, TEXT_TITLE);
  do_colour(Statement::colour_title_side, 12, 1);
  do_locate(Statement::locate_title_side, 11, 60);
  print_line(Statement::print_title_side, TEXT_SIDE);
  do_locate(Statement::locate_empty_row, 12, 20);
  print_line(Statement::print_empty_row, TEXT_EMPTY_ROW);
  do_locate(Statement::locate_credit_edge, 13, 20);
  print_line(Statement::print_credit_edge, TEXT_SIDE);
  do_colour(Statement::colour_credit, 7, 1);
  do_locate(Statement::locate_credit, 13, 21);
  print_line(Statement::print_credit, TEXT_CREDIT);
  do_colour(Statement::colour_credit_side, 12, 1);
  do_locate(Statement::locate_credit_side, 13, 60);
  print_line(Statement::print_credit_side, TEXT_SIDE);
  do_locate(Statement::locate_bottom_border, 14, 20);
  print_line(Statement::print_bottom_border, TEXT_BOTTOM_BORDER);
}

/// Draws the form and reads a tempo until one lies in range.
void read_tempo(DelayVariables& v) {
  for (;;) {
    v.beats_per_second = 0;
    v.beat_ms = 0;
    v.bpm = 0;
    draw_banner();
    do_colour(Statement::colour_prompt, 15, 0);
    do_locate(Statement::locate_prompt, 16, 20);
    at(Statement::input_tempo);
    begin_input(kTempoStatement);
    at(Statement::take_tempo);
    if (take_tempo(coprocessor(), v.bpm, input_number_item())) return;

    do_locate(Statement::locate_range_error, 18, 20);
    do_colour(Statement::colour_range_error, 12, 0);
    print_line(Statement::print_range_error, TEXT_RANGE_ERROR);
  }
}

void show_results(const DelayVariables& v) {
  print_result(Statement::result_4, 18, v.delay_4_rounded, TEXT_LABEL_4);
  print_result(Statement::result_8, 19, v.delay_8_rounded, TEXT_LABEL_8);
  print_result(Statement::result_16, 20, v.delay_16_rounded, TEXT_LABEL_16);
  print_result(Statement::result_32, 21, v.delay_32_rounded, TEXT_LABEL_32);
  print_result(Statement::result_64, 22, v.delay_64_rounded, TEXT_LABEL_64);
}

/// The repeat question; true when the answer ends the program.
bool answer_ends_program() {
  do_locate(Statement::locate_question, 24, 20);
  do_colour(Statement::colour_question, 14, 0);
  at(Statement::input_answer);
  begin_input(kAnswerStatement);
  at(Statement::take_answer);
  input_string_item();
  at(Statement::assign_answer);
  assign_string(g_variables.answer);
  return answer_is(Statement::answer_is_upper_n, TEXT_ANSWER_UPPER_N) ||
         answer_is(Statement::answer_is_lower_n, TEXT_ANSWER_LOWER_N);
}

}  // namespace

void clear_script_variables() {
  g_variables = ScriptVariables{};
}

void run_main_script() {
  at(Statement::start);
  program_start();
  DelayVariables& v = g_variables.numbers;
  do {
    at(Statement::clear);
    clear_screen(-1);
    read_tempo(v);
    compute_delays(coprocessor(), v, [](int rounding) { at(Statement::round_delays, rounding); });
    show_results(v);
  } while (!answer_ends_program());
  at(Statement::end);
  program_end();
}

Script main_script() {
  return {run_main_script, clear_script_variables};
}

}  // namespace bpm
