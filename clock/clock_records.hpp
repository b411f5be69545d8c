// The records a followed clock writes when no one watches its block: the
// answer for the tempo shown, and whether the clock plays or stopped.
#pragma once

#include <memory>
#include <string>

#include "delays/result_options.hpp"
#include "delays/result_writers.hpp"
#include "delays/tempo_result.hpp"
#include "io/byte_streams.hpp"
#include "io/output_buffer.hpp"

namespace bpm {

/// Each record is the answer as the command line writes it for the tempo.
/// In CSV every row ends with one more column, clock, playing or stopped;
/// in JSON every object with one more member, "clock". Text says nothing of
/// the clock.
class ClockRecords {
 public:
  ClockRecords(const ResultOptions& options, ByteSink& out);

  /// Whether a record says the clock's state, so that a change of it alone
  /// is worth one.
  bool say_state() const { return options_.format != OutputFormat::text; }
  /// Writes what comes before the first record; false when it could not be
  /// written.
  bool start();
  /// Writes the record of `answer`; false when it could not be written.
  bool write(const TempoResult& answer, bool playing);

 private:
  /// Writes what the writer made, each line marked with the clock's state.
  bool put(const char* state);

  const ResultOptions& options_;
  ByteSink& out_;
  TextSink made_;
  std::unique_ptr<OutputBuffer> buffer_;
  std::unique_ptr<ResultWriter> writer_;
  std::string marked_;
};

}  // namespace bpm
