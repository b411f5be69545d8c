// The follow clock mode's entry: the clock the request names, followed.
#include "clock/clock_modes.hpp"
#include "clock/follow_clock.hpp"
#include "midi/midi_error.hpp"

namespace bpm {

int run_follow_clock(const CommandLineRequest& request, const Streams& streams,
                     const Environment&) {
  try {
    return ClockFollower(request, streams.out, streams.err).run();
  } catch (const MidiError& failure) {
    return reported(failure, streams.err);
  }
}

}  // namespace bpm
