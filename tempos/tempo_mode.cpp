// The tempo mode's entry: the batch of the request's tempos, nothing asked for.
#include "tempos/tempo_mode.hpp"

#include "tempos/tempo_batch.hpp"

namespace bpm {

int run_tempos(const CommandLineRequest& request, const Streams& streams, const Environment&) {
  return run_tempo_batch(request, streams, LinePrompts::none);
}

}  // namespace bpm
