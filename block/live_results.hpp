// The results of a live mode for the tempo it shows, each what "bpmdelay
// TEMPO" with the same options gives: its text lines for the block, and the
// result itself in the format asked for once the mode ends with it.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "delays/calculator.hpp"
#include "delays/result_options.hpp"
#include "delays/tempo_result.hpp"
#include "io/byte_streams.hpp"
#include "io/output_buffer.hpp"
#include "numbers/arithmetic_state.hpp"

namespace bpm {

/// The results of a live mode (the taps, a followed clock) for the tempo
/// shown, each what "bpmdelay TEMPO" with the same options gives: its text
/// lines for the block, and the result itself in the format asked for.
class LiveResults {
 public:
  /// For the options (which must outlive it), worked out on the engine.
  LiveResults(EngineKind engine, const ResultOptions& options);
  LiveResults(const LiveResults&) = delete;
  LiveResults& operator=(const LiveResults&) = delete;

  /// Works out the result of a tempo text as the command line reads it; false when the
  /// tempo is out of range.
  bool calculate(std::string_view tempo);

  /// The lines of the last result in the text format, heading first.
  std::span<const std::string> text_lines() const { return lines_; }

  /// Writes the last result in the format asked for;
  /// false when it could not be written.
  bool write(ByteSink& out) const;

 private:
  const ResultOptions& options_;
  ResultOptions text_options_;
  std::unique_ptr<Calculator> calculator_;
  TempoResult result_;
  TextSink text_sink_;
  std::unique_ptr<OutputBuffer> text_;
  std::vector<std::string> lines_;
};

}  // namespace bpm
