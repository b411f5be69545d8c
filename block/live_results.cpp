// The live results: a tempo's result written in the text format and cut
// into lines for the block, and again in the format asked for.
#include "block/live_results.hpp"

#include <algorithm>

#include "delays/result_writers.hpp"

namespace bpm {

namespace {

ResultOptions as_text(ResultOptions options) {
  options.format = OutputFormat::text;
  return options;
}

}  // namespace

LiveResults::LiveResults(EngineKind engine, const ResultOptions& options)
    : options_(options),
      text_options_(as_text(options)),
      calculator_(make_calculator(engine, options)),
      text_(std::make_unique<OutputBuffer>(text_sink_)) {}

bool LiveResults::calculate(std::string_view tempo) {
  if (!calculator_->calculate(tempo, result_).accepted()) return false;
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

bool LiveResults::write(ByteSink& out) const {
  const auto results = std::make_unique<OutputBuffer>(out);
  ResultWriter writer(options_, *results);
  writer.start();
  writer.write(result_);
  results->flush();
  return !results->failed();
}

}  // namespace bpm
