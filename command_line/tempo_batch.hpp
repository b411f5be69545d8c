#pragma once

#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "command_line/line_reader.hpp"
#include "command_line/messages.hpp"
#include "command_line/options.hpp"
#include "delays/answer_texts.hpp"
#include "delays/answer_writers.hpp"
#include "delays/tempo_answer.hpp"
#include "platform/byte_streams.hpp"
#include "platform/output_buffer.hpp"
#include "platform/shown_text.hpp"

namespace bpm {

/// Where the answers come from and go.
struct AnswerStreams {
  ByteSource& in;
  ByteSink& out;
  ByteSink& err;
  /// Standard error writes to the same place as standard output.
  bool err_shares_out = false;
  bool utf8_locale = true;
};

/// Answers tempos one after another, each on its own: an accepted one is
/// written in the format asked for, a rejected one reported on standard
/// error while the others are still answered.
template <ArithmeticEngine E>
class TempoAnswers {
 public:
  TempoAnswers(const AnswerOptions& options, OutputBuffer& results, Messages& messages,
               bool utf8_locale)
      : answerer_(options),
        writer_(options, results),
        messages_(messages),
        utf8_locale_(utf8_locale) {
    writer_.start();
  }

  /// Answers one tempo as typed; `too_long` says that the text is only the
  /// start of a longer one.
  void answer(std::string_view typed, bool too_long = false) {
    if (too_long || typed.size() > LineReader::kLongestKept) {
      reject(typed, "the tempo is longer than 255 characters");
    } else if (!answerer_.answer(typed, answer_)) {
      reject(typed, kRangeErrorText);
    } else {
      writer_.write(answer_);
    }
  }

  bool any_rejected() const { return rejected_; }

 private:
  void reject(std::string_view typed, std::string_view reason) {
    rejected_ = true;
    message_ = "bpmdelay: ";
    message_ += ShownText(typed, utf8_locale_).view();
    message_ += ": ";
    message_ += reason;
    message_ += '\n';
    messages_.write(message_);
  }

  TempoAnswerer<E> answerer_;
  AnswerWriter writer_;
  Messages& messages_;
  bool utf8_locale_;
  bool rejected_ = false;
  /// The answer and the message being made; their room is kept.
  TempoAnswer answer_;
  std::string message_;
};

/// Answers the tempos of the operands, or every line of standard input when
/// there are none, and returns the exit status: 0 when every tempo was
/// answered and written, 1 when one was rejected, the input could not be
/// read or the results could not be written. The first failed write ends it
/// at once.
template <ArithmeticEngine E>
int answer_all(const CommandLineRequest& request, const AnswerStreams& streams) {
  const auto results = std::make_unique<OutputBuffer>(streams.out);
  const auto messages = std::make_unique<Messages>(*results, streams.err, streams.err_shares_out);
  TempoAnswers<E> answers(request.answers, *results, *messages, streams.utf8_locale);
  int read_error = 0;
  const auto answer_lines = [&] {
    // A result is written before the program waits for more input; while
    // more is waiting, results go out in large writes.
    const auto lines = std::make_unique<LineReader>(streams.in, [&] {
      results->flush();
      messages->flush();
    });
    while (!results->failed()) {
      const std::optional<InputLineText> line = lines->next();
      if (!line) break;
      answers.answer(line->kept, line->too_long);
    }
    read_error = lines->error();
  };

  if (request.operands.empty()) answer_lines();
  for (const TempoOperand& operand : request.operands) {
    if (results->failed() || read_error != 0) break;
    if (operand.standard_input) {
      answer_lines();
    } else {
      answers.answer(operand.text);
    }
  }

  results->flush();
  int status = answers.any_rejected() ? 1 : 0;
  if (results->failed()) {
    messages->write_now("bpmdelay: cannot write the results to standard output\n");
    status = 1;
  } else if (read_error != 0) {
    messages->write(std::string("bpmdelay: cannot read standard input: ") +
                    std::strerror(read_error) + "\n");
    results->flush();
    status = 1;
  }
  messages->flush();
  return status;
}

}  // namespace bpm
