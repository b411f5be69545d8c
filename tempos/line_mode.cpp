// The line mode's entry: the batch of the request's tempos, each line asked for.
#include "tempos/line_mode.hpp"

#include "tempos/tempo_batch.hpp"

namespace bpm {

int run_line_mode(const CommandLineRequest& request, const Streams& streams, const Environment&) {
  return run_tempo_batch(request, streams, LinePrompts::each_line);
}

}  // namespace bpm
