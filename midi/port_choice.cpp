// The strict reading of a port given on the command line, and the name of the
// program's own client.
#include "midi/port_choice.hpp"

#include <algorithm>
#include <charconv>
#include <map>
#include <vector>

#include "io/shown_text.hpp"

namespace bpm {

namespace {

// Turns a port given as text into an address or a one-line refusal. Two decimal numbers around a
// colon are checked against the limits alone, without a look at the listing; other text is matched
// against client names, a whole name winning over a beginning. The name for the program's own
// client is worked out separately, from the names already taken. Nothing here calls the sequencer:
// listings, limits and names are passed in.
constexpr char kListed[] = "bpmdelay --list-ports lists them";

/// A decimal number of digits alone, the largest there is when it does not
/// fit; none for anything else.
std::optional<unsigned long long> decimal(std::string_view text) {
  // Signs, spaces and empty text are turned away, so "20:" or "+20:0" is not taken as numbers and
  // goes on to be tried as a name.
  if (text.empty() ||
      !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return std::nullopt;
  }
  unsigned long long value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // A number too large to hold becomes the largest value, which fails the limit check:
  // "99999999999999999999:0" is refused as out of range, not looked up as a name.
  if (error == std::errc::result_out_of_range) return ~0ULL;
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

bool usable(const PortListing& port, PortUse use) {
  return use == PortUse::send_to ? port.takes_input : port.gives_output;
}

/// "20:0 (UM-ONE)".
std::string described(const PortListing& port, bool utf8_locale) {
  return address_text(port.address) + " (" +
         std::string(ShownText(port.client_name, utf8_locale).view()) + ")";
}

}  // namespace

PortChoice choose_port(std::string_view text, std::span<const PortListing> ports, PortUse use,
                       SequencerLimits limits, bool utf8_locale) {
  PortChoice choice;
  const std::string shown(ShownText(text, utf8_locale).view());
  const std::size_t colon = text.find(':');
  if (colon != std::string_view::npos) {
    const std::optional<unsigned long long> client = decimal(text.substr(0, colon));
    const std::optional<unsigned long long> port = decimal(text.substr(colon + 1));
    if (client && port) {
      // Compared in the wide type, before the narrowing to int below. With 192 clients, 191 passes
      // and 192 is refused.
      if (*client >= static_cast<unsigned long long>(limits.clients) ||
          *port >= static_cast<unsigned long long>(limits.ports)) {
        choice.refusal = "no MIDI port '" + shown + "': clients are numbered 0 to " +
                         std::to_string(limits.clients - 1) + " and their ports 0 to " +
                         std::to_string(limits.ports - 1) + " (" + kListed + ")";
      } else if (*client == 0) {
        choice.refusal = "the MIDI port " + shown +
                         " is the ALSA sequencer's own System port, which carries no music";
      } else {
        choice.address = PortAddress{static_cast<int>(*client), static_cast<int>(*port)};
      }
      return choice;
    }
  }
  // A name: the clients in the order of their numbers, each with its first
  // port that can be used so, if it has one.
  std::map<int, const PortListing*> clients;
  std::map<int, const PortListing*> first_usable;
  for (const PortListing& port : ports) {
    const int number = port.address.client;
    if (number == 0) continue;
    // Keeps one listing for each client, enough for its name. The maps point into the caller's
    // listings, which must stay in place during the call.
    clients.try_emplace(number, &port);
    if (usable(port, use)) {
      auto [found, added] = first_usable.try_emplace(number, &port);
      // The lowest port number wins whatever the order of the listing: 20:1 followed by 20:0
      // leaves 20:0.
      if (!added && port.address.port < found->second->address.port) found->second = &port;
    }
  }
  std::vector<int> whole, beginning;
  for (const auto& [number, port] : clients) {
    const std::string_view name = port->client_name;
    if (name == text) whole.push_back(number);
    // Every name starts with the empty text, so without this test an empty argument would match
    // all clients.
    if (!text.empty() && name.starts_with(text)) beginning.push_back(number);
  }
  // A whole name also counts as a beginning, so it has to be preferred here: "UM" picks the client
  // named "UM" even when "UM-ONE" is there too.
  const std::vector<int>& named = whole.empty() ? beginning : whole;
  if (named.empty()) {
    // Text that begins as numbers do was meant for client:port.
    const std::size_t first = text.find_first_not_of(' ');
    // Only selects the hint: "20-0" is told how a port is written, "Synth" is not.
    const bool digits_first =
        first != std::string_view::npos && text[first] >= '0' && text[first] <= '9';
    choice.refusal = "no MIDI port '" + shown + "' (" +
                     (digits_first ? "a port is client:port in decimal numbers, or a client's "
                                     "name; "
                                   : "") +
                     kListed + ")";
    return choice;
  }
  // Two clients of one whole name are alike: the first is taken.
  if (whole.empty() && named.size() > 1) {
    constexpr std::size_t kMostNamed = 4;
    const std::size_t listed = std::min(named.size(), kMostNamed);
    std::string candidates;
    for (std::size_t i = 0; i < listed; ++i) {
      const auto usable_port = first_usable.find(named[i]);
      // A client with no port fit for this use still counts as a candidate, and is shown by its
      // first listed port instead.
      const PortListing* port =
          usable_port != first_usable.end() ? usable_port->second : clients.at(named[i]);
      // Three candidates read "a, b or c"; six read "a, b, c, d and 2 more", with no "or" because
      // the list goes on.
      if (i > 0) candidates += i + 1 == listed && named.size() <= kMostNamed ? " or " : ", ";
      candidates += described(*port, utf8_locale);
    }
    if (named.size() > kMostNamed) {
      candidates += " and " + std::to_string(named.size() - kMostNamed) + " more";
    }
    choice.refusal = "MIDI port '" + shown + "' could be " + candidates +
                     ": give more of the name, or its client:port";
    return choice;
  }
  // The map is ordered by client number, so the front is the lowest of those that match.
  const int client = named.front();
  const auto port = first_usable.find(client);
  if (port == first_usable.end()) {
    choice.refusal = "the MIDI client '" +
                     std::string(ShownText(clients.at(client)->client_name, utf8_locale).view()) +
                     "' (" + std::to_string(client) + ") has no port that " +
                     (use == PortUse::send_to ? "takes MIDI" : "gives MIDI") + " (" + kListed + ")";
    return choice;
  }
  choice.address = port->second->address;
  // Lets the caller tell the user which port a shortened name was taken for.
  choice.by_beginning = whole.empty();
  return choice;
}

std::string own_client_name(std::span<const std::string> taken) {
  const std::string base = "bpmdelay";
  std::string name = base;
  // Ends because the taken names are finite: with "bpmdelay" and "bpmdelay-2" taken, the result is
  // "bpmdelay-3". The caller must leave its own client's present name out of the list.
  for (int number = 2; std::find(taken.begin(), taken.end(), name) != taken.end(); ++number) {
    name = base + "-" + std::to_string(number);
  }
  return name;
}

}  // namespace bpm
