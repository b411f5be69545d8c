// The one-line messages on standard error, in their place among the
// results when both go to the same file.
#pragma once

#include <string_view>

#include "io/byte_streams.hpp"
#include "io/output_buffer.hpp"

namespace bpm {

/// The one-line messages on standard error. When standard error writes to
/// the same file, pipe or terminal as standard output, a message takes its
/// place among the results, so that the order stays; otherwise messages
/// wait to go out with the results.
class Messages {
 public:
  Messages(OutputBuffer& results, ByteSink& err, bool shares_results)
      : results_(results), err_(err), waiting_(err), shares_results_(shares_results) {}

  /// Writes a whole line, its line end included.
  void write(std::string_view line) {
    if (shares_results_) {
      results_.put(line);
    } else {
      waiting_.put(line);
    }
  }
  void flush() { waiting_.flush(); }
  /// Writes a line at once on standard error, whatever became of the results.
  void write_now(std::string_view line) {
    flush();
    err_.write(line);
  }

 private:
  OutputBuffer& results_;
  ByteSink& err_;
  OutputBuffer waiting_;
  bool shares_results_;
};

}  // namespace bpm
