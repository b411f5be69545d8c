#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "delays/result_options.hpp"
#include "delays/result_writers.hpp"
#include "delays/tempo_result.hpp"
#include "numbers/engine.hpp"
#include "io/byte_streams.hpp"
#include "io/output_buffer.hpp"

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

/// The results of the tap mode for the tempo shown, each what "bpmdelay
/// TEMPO" with the same options gives: its text lines for the block, and
/// the result itself in the format asked for.
template <ArithmeticEngine E>
class TapResults {
 public:
  explicit TapResults(const ResultOptions& options)
      : options_(options),
        text_options_(as_text(options)),
        calculator_(options),
        text_(std::make_unique<OutputBuffer>(text_sink_)) {}

  /// Works out the result of a tempo text as the command line reads it; false when the
  /// tempo is out of range.
  bool calculate(std::string_view tempo) {
    if (!calculator_.calculate(tempo, result_).accepted()) return false;
    text_sink_.text.clear();
    ResultWriter(text_options_, *text_).write(result_);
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

  /// The lines of the last result in the text format, heading first.
  std::span<const std::string> text_lines() const { return lines_; }

  /// Writes the last result in the format asked for;
  /// false when it could not be written.
  bool write(ByteSink& out) const {
    const auto results = std::make_unique<OutputBuffer>(out);
    ResultWriter writer(options_, *results);
    writer.start();
    writer.write(result_);
    results->flush();
    return !results->failed();
  }

 private:
  static ResultOptions as_text(ResultOptions options) {
    options.format = OutputFormat::text;
    return options;
  }

  const ResultOptions& options_;
  ResultOptions text_options_;
  TempoCalculator<E> calculator_;
  TempoResult result_;
  TextSink text_sink_;
  std::unique_ptr<OutputBuffer> text_;
  std::vector<std::string> lines_;
};

}  // namespace bpm
