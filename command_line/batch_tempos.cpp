// Tempos answered without a screen: the same conversion, range check,
// arithmetic and printed form as the interactive form, written as lines.
#include "command_line/batch_tempos.hpp"

#include <algorithm>
#include <istream>
#include <optional>
#include <ostream>
#include <string>

#include "input/input_items.hpp"
#include "input/line_editor.hpp"
#include "numbers/arithmetic.hpp"
#include "numbers/float_errors.hpp"
#include "numbers/number_format.hpp"
#include "script/delay_arithmetic.hpp"
#include "script/text_constants.hpp"

namespace bpm {

namespace {

/// The printed form of the number, as print_number would write it.
std::string printed(single value) {
  const std::optional<NumberText> text = format_number(load(value), 7);
  if (!text) return {};
  return {text->characters.data(), text->length};
}

std::string result_line(single delay, const TextConstant& label) {
  return printed(delay) + std::string(text_of(label));
}

/// The text for a message on a terminal: control bytes would act on it, so
/// each one is shown as a question mark.
std::string shown(std::string_view typed) {
  std::string text(typed);
  for (char& byte : text) {
    const auto code = static_cast<unsigned char>(byte);
    if (code < 0x20 || code == 0x7F) byte = '?';
  }
  return text;
}

}  // namespace

std::optional<TempoBlock> answer_tempo(std::string_view typed) {
  clear_pending_float_error();
  fill_input_line(typed);

  DelayVariables v;
  std::optional<TempoBlock> block;
  if (take_tempo(v.bpm, input_number_item())) {
    compute_delays(v, 0);
    // The sign position of an accepted tempo is always a blank; the
    // trailing blank separates the number from "BPM".
    const std::string tempo = printed(v.bpm);
    block = TempoBlock{
        tempo.substr(std::min<std::size_t>(1, tempo.size())) + "BPM",
        {result_line(v.delay_4_rounded, TEXT_LABEL_4), result_line(v.delay_8_rounded, TEXT_LABEL_8),
         result_line(v.delay_16_rounded, TEXT_LABEL_16),
         result_line(v.delay_32_rounded, TEXT_LABEL_32),
         result_line(v.delay_64_rounded, TEXT_LABEL_64)}};
  }
  clear_pending_float_error();
  return block;
}

void TempoAnswers::answer(std::string_view typed) {
  const std::optional<TempoBlock> block = answer_tempo(typed);
  if (!block) {
    rejected_ = true;
    err_ << "bpmdelay: " << shown(typed) << ": " << text_of(TEXT_RANGE_ERROR) << '\n';
    err_.flush();
    return;
  }
  if (wrote_block_) out_ << '\n';
  wrote_block_ = true;
  out_ << block->heading << '\n';
  for (const std::string& line : block->lines) out_ << line << '\n';
  // A reader at the other end of a pipe sees each answer as it is made.
  out_.flush();
}

int TempoAnswers::exit_status() {
  out_.flush();
  if (!out_) {
    err_ << "bpmdelay: cannot write the results to standard output\n";
    return 1;
  }
  return rejected_ ? 1 : 0;
}

int answer_tempo_lines(std::istream& in, std::ostream& out, std::ostream& err) {
  TempoAnswers answers(out, err);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    answers.answer(line);
  }
  const int status = answers.exit_status();
  if (in.bad()) {
    err << "bpmdelay: cannot read standard input\n";
    return 1;
  }
  return status;
}

}  // namespace bpm
