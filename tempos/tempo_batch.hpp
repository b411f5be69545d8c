// Tempos worked out one after another, each on its own: the arguments, or
// the lines of standard input, written in the format asked for, a rejected
// one reported on standard error while the others are still worked out.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "delays/calculator.hpp"
#include "delays/result_writers.hpp"
#include "delays/tempo_result.hpp"
#include "io/output_buffer.hpp"
#include "request/mode.hpp"
#include "tempos/messages.hpp"

namespace bpm {

/// Works out tempos one after another, each on its own: the result of an
/// accepted one is written in the format asked for, a rejected one reported
/// on standard error while the others are still worked out.
class TempoBatch {
 public:
  TempoBatch(const Calculator& calculator, const ResultOptions& options, OutputBuffer& results,
             Messages& messages, bool utf8_locale);

  /// Takes one tempo as typed; `too_long` says that the text is only the
  /// start of a longer one. A tempo from standard input has its line number,
  /// which its message names.
  void take(std::string_view typed, bool too_long = false, std::size_t line = 0);

  bool any_rejected() const { return rejected_; }

 private:
  const Calculator& calculator_;
  ResultWriter writer_;
  Messages& messages_;
  bool utf8_locale_;
  bool rejected_ = false;
  /// The result and the message being made; their room is kept.
  TempoResult result_;
  std::string message_;
};

/// Whether the lines of standard input are asked for, one by one.
enum class LinePrompts : std::uint8_t { none, each_line };

/// Works out the tempos of the operands, or every line of standard input when
/// there are none, and returns the exit status: 0 when every tempo was
/// accepted and written, 1 when one was rejected, the input could not be
/// read or the results could not be written. The first failed write ends it
/// at once; a failed read ends that reading of standard input, and the
/// operands after it are still worked out.
int run_tempo_batch(const CommandLineRequest& request, const Streams& streams, LinePrompts prompts);

}  // namespace bpm
