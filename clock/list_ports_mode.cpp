// The list ports mode's entry: the ports of the other clients that a clock
// can be sent to or followed from, one a line.
#include <string>

#include "clock/clock_modes.hpp"
#include "io/shown_text.hpp"
#include "midi/midi_error.hpp"
#include "midi/sequencer.hpp"

namespace bpm {

int run_list_ports(const CommandLineRequest& request, const Streams& streams, const Environment&) {
  try {
    // The names are other programs' text: made safe to show.
    const auto shown = [&request](const std::string& name) {
      return std::string(ShownText(name, request.utf8_locale).view());
    };
    Sequencer sequencer;
    std::string text;
    for (const PortListing& port : sequencer.ports()) {
      std::string what = port.takes_input ? "send" : "";
      if (port.gives_output) what += what.empty() ? "follow" : ", follow";
      const std::string address = address_text(port.address);
      text += address + std::string(address.size() < 8 ? 8 - address.size() : 1, ' ') +
              shown(port.client_name) + ": " + shown(port.port_name) + " (" + what + ")\n";
    }
    if (streams.out.write(text)) return 0;
    streams.err.write("bpmdelay: cannot write the results to standard output\n");
    return 1;
  } catch (const MidiError& failure) {
    return reported(failure, streams.err);
  }
}

}  // namespace bpm
