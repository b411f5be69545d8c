// The follower's records: what the result writers make, each line marked
// with the clock's state in CSV and JSON.
#include "clock/clock_records.hpp"

#include <string_view>

namespace bpm {

ClockRecords::ClockRecords(const ResultOptions& options, ByteSink& out)
    : options_(options),
      out_(out),
      buffer_(std::make_unique<OutputBuffer>(made_)),
      writer_(std::make_unique<ResultWriter>(options, *buffer_)) {}

// A null state marks what precedes the first record: in CSV the line gains the column's name, in
// JSON it stays as made.
bool ClockRecords::start() {
  writer_->start();
  return put(nullptr);
}

bool ClockRecords::write(const TempoResult& answer, bool playing) {
  writer_->write(answer);
  return put(playing ? "playing" : "stopped");
}

bool ClockRecords::put(const char* state) {
  // Until this flush, part of the writer's output may still sit in the buffer and miss the
  // marking.
  buffer_->flush();
  marked_.clear();
  std::string_view made = made_.text;
  while (!made.empty()) {
    // With no newline left, find gives npos, which min cuts to the size, so an unended last line
    // is taken whole.
    const std::size_t end = std::min(made.find('\n'), made.size());
    std::string_view line = made.substr(0, end);
    made.remove_prefix(std::min(end + 1, made.size()));
    if (options_.format == OutputFormat::csv) {
      marked_ += line;
      marked_ += state == nullptr ? ",clock" : std::string(",") + state;
    } else if (options_.format == OutputFormat::json && state != nullptr && line.ends_with('}')) {
      // The member goes in before the closing brace: {"bpm":120} becomes
      // {"bpm":120,"clock":"playing"}.
      line.remove_suffix(1);
      marked_ += line;
      marked_ += std::string(",\"clock\":\"") + state + "\"}";
    } else {
      marked_ += line;
    }
    marked_ += '\n';
  }
  made_.text.clear();
  return out_.write(marked_);
}

}  // namespace bpm
