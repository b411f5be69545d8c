// Which port of the ALSA sequencer a port given on the command line names:
// "client:port" in decimal numbers, or a client's name. Read strictly, so
// that a mistyped port is refused rather than taken for another.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "midi/sequencer.hpp"

namespace bpm {

/// The numbers the sequencer gives clients and their ports: from 0 to one
/// less than these.
struct SequencerLimits {
  int clients = 192;
  int ports = 254;
};

/// The port a text names, or why it names none.
struct PortChoice {
  std::optional<PortAddress> address;
  /// For no port: the line that says why, without the program's name.
  std::string refusal;
  /// The text was the beginning of one client's name alone: the port taken
  /// is to be named in a message.
  bool by_beginning = false;
};

/// Reads `text` as a port to use. "client:port", two decimal numbers within
/// the limits, names that port (whether it is there is the sequencer's to
/// say); the System client's (0) are refused. Anything else is a client's
/// name, its whole name or the beginning of only one client's name, among
/// the clients of `ports`; the port taken is the client's first that can be
/// used so. `utf8_locale`: how a refusal shows the text.
PortChoice choose_port(std::string_view text, std::span<const PortListing> ports, PortUse use,
                       SequencerLimits limits, bool utf8_locale);

/// The name the program's client takes: "bpmdelay", or, when another client
/// is named so already, "bpmdelay-2", "bpmdelay-3" and so on, the first that
/// none of `taken` has.
std::string own_client_name(std::span<const std::string> taken);

}  // namespace bpm
