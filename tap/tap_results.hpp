#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "delays/answer_options.hpp"
#include "delays/answer_writers.hpp"
#include "delays/tempo_answer.hpp"
#include "numbers/engine.hpp"
#include "platform/byte_streams.hpp"
#include "platform/output_buffer.hpp"

namespace bpm {

/// Output kept in a string.
class TextSink final : public ByteSink {
 public:
  bool write(std::string_view bytes) override {
    text += bytes;
    return true;
  }
  std::string text;
};

/// The answers of the tap mode to the tempo shown, each what "bpmdelay
/// TEMPO" with the same options gives: its text lines for the block, and
/// the answer itself in the format asked for.
template <ArithmeticEngine E>
class TapAnswers {
 public:
  explicit TapAnswers(const AnswerOptions& options)
      : options_(options),
        text_options_(as_text(options)),
        answerer_(options),
        text_(std::make_unique<OutputBuffer>(text_sink_)) {}

  /// Answers a tempo text as the command line reads it; false when the
  /// tempo is out of range.
  bool answer(std::string_view tempo) {
    if (!answerer_.answer(tempo, answer_)) return false;
    text_sink_.text.clear();
    AnswerWriter(text_options_, *text_).write(answer_);
    text_->flush();
    lines_.clear();
    std::string_view text = text_sink_.text;
    while (!text.empty()) {
      const std::size_t end = std::min(text.find('\n'), text.size());
      lines_.emplace_back(text.substr(0, end));
      text.remove_prefix(std::min(end + 1, text.size()));
    }
    return true;
  }

  /// The lines of the last tempo answered in the text format, heading first.
  std::span<const std::string> text_lines() const { return lines_; }

  /// Writes the answer to the last tempo answered in the format asked for;
  /// false when it could not be written.
  bool write(ByteSink& out) const {
    const auto results = std::make_unique<OutputBuffer>(out);
    AnswerWriter writer(options_, *results);
    writer.start();
    writer.write(answer_);
    results->flush();
    return !results->failed();
  }

 private:
  static AnswerOptions as_text(AnswerOptions options) {
    options.format = OutputFormat::text;
    return options;
  }

  const AnswerOptions& options_;
  AnswerOptions text_options_;
  TempoAnswerer<E> answerer_;
  TempoAnswer answer_;
  TextSink text_sink_;
  std::unique_ptr<OutputBuffer> text_;
  std::vector<std::string> lines_;
};

}  // namespace bpm
