#pragma once

#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "command_line/line_splitter.hpp"
#include "command_line/messages.hpp"
#include "command_line/options.hpp"
#include "delays/result_texts.hpp"
#include "delays/result_writers.hpp"
#include "delays/tempo_result.hpp"
#include "platform/byte_streams.hpp"
#include "platform/output_buffer.hpp"
#include "platform/shown_text.hpp"

namespace bpm {

/// Where the tempos come from and their results go.
struct BatchStreams {
  ByteSource& in;
  ByteSink& out;
  ByteSink& err;
  /// Standard error writes to the same place as standard output.
  bool err_shares_out = false;
  bool utf8_locale = true;
};

/// Works out tempos one after another, each on its own: the result of an
/// accepted one is written in the format asked for, a rejected one reported on standard
/// error while the others are still worked out.
template <ArithmeticEngine E>
class TempoBatch {
 public:
  TempoBatch(const ResultOptions& options, OutputBuffer& results, Messages& messages,
             bool utf8_locale)
      : calculator_(options),
        writer_(options, results),
        messages_(messages),
        utf8_locale_(utf8_locale) {
    writer_.start();
  }

  /// Takes one tempo as typed; `too_long` says that the text is only the
  /// start of a longer one.
  void take(std::string_view typed, bool too_long = false) {
    if (too_long || typed.size() > LineSplitter::kLongestKept) {
      reject(typed, "the tempo is longer than 255 characters");
    } else if (!calculator_.calculate(typed, result_)) {
      reject(typed, kRangeErrorText);
    } else {
      writer_.write(result_);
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

  TempoCalculator<E> calculator_;
  ResultWriter writer_;
  Messages& messages_;
  bool utf8_locale_;
  bool rejected_ = false;
  /// The result and the message being made; their room is kept.
  TempoResult result_;
  std::string message_;
};

/// Works out the tempos of the operands, or every line of standard input when
/// there are none, and returns the exit status: 0 when every tempo was
/// accepted and written, 1 when one was rejected, the input could not be
/// read or the results could not be written. The first failed write ends it
/// at once.
template <ArithmeticEngine E>
int run_tempo_batch(const CommandLineRequest& request, const BatchStreams& streams) {
  const auto results = std::make_unique<OutputBuffer>(streams.out);
  const auto messages = std::make_unique<Messages>(*results, streams.err, streams.err_shares_out);
  TempoBatch<E> batch(request.results, *results, *messages, streams.utf8_locale);
  int read_error = 0;
  const auto take_lines = [&] {
    // A result is written before the program waits for more input; while
    // more is waiting, results go out in large writes.
    const auto lines = std::make_unique<LineSplitter>(streams.in, [&] {
      results->flush();
      messages->flush();
    });
    while (!results->failed()) {
      const std::optional<SplitLine> line = lines->next();
      if (!line) break;
      batch.take(line->kept, line->too_long);
    }
    read_error = lines->error();
  };

  if (request.operands.empty()) take_lines();
  for (const TempoOperand& operand : request.operands) {
    if (results->failed() || read_error != 0) break;
    if (operand.standard_input) {
      take_lines();
    } else {
      batch.take(operand.text);
    }
  }

  results->flush();
  int status = batch.any_rejected() ? 1 : 0;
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
