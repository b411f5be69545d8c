// The list ports mode's entry: the ports of the other clients that a clock
// can be sent to or followed from, one a line, or as records for a script.
#include "clock/clock_modes.hpp"
#include "clock/port_listing.hpp"
#include "midi/midi_error.hpp"
#include "midi/sequencer.hpp"

namespace bpm {

int run_list_ports(const CommandLineRequest& request, const Streams& streams, const Environment&) {
  try {
    Sequencer sequencer;
    if (streams.out.write(
            port_listing(sequencer.ports(), request.results.format, request.utf8_locale))) {
      return 0;
    }
    streams.err.write("bpmdelay: cannot write the results to standard output\n");
    return 1;
  } catch (const MidiError& failure) {
    return reported(failure, streams.err);
  }
}

}  // namespace bpm
