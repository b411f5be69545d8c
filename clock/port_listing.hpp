// The ports of the ALSA sequencer as --list-ports writes them: for a person,
// a line a port, and for a script, CSV or JSON Lines.
#pragma once

#include <span>
#include <string>

#include "delays/result_options.hpp"
#include "midi/sequencer.hpp"

namespace bpm {

/// In text, "client:port" padded to 8 columns, the client's and the port's
/// names and what the port can do ("send", "follow" or both). In CSV, under
/// the header port,client,port_name,send,follow, one row a port, send and
/// follow true or false; in JSON one object a line with the same members.
/// The names are other programs' text, shown as a message shows text from
/// outside.
std::string port_listing(std::span<const PortListing> ports, OutputFormat format, bool utf8_locale);

}  // namespace bpm
