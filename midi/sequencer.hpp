// The ALSA sequencer as the program uses it: its client, port and queue, and
// the ports of the others.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct _snd_seq;

namespace bpm {

/// A port of the ALSA sequencer: a client number and a port number.
struct PortAddress {
  int client = 0;
  int port = 0;
  friend bool operator==(const PortAddress&, const PortAddress&) = default;
};

/// "client:port", as the sequencer's tools write an address.
std::string address_text(PortAddress address);

/// A port another program offers.
struct PortListing {
  PortAddress address;
  std::string client_name;
  std::string port_name;
  /// The port takes MIDI: a clock can be sent to it.
  bool takes_input = false;
  /// The port gives MIDI: its clock can be followed.
  bool gives_output = false;
};

/// Which way the MIDI goes on the program's own port.
enum class PortDirection : std::uint8_t { sending, receiving };

/// What a port given on the command line is for: a clock sent to it takes
/// MIDI from the program; a clock followed, or taps, give MIDI to it.
enum class PortUse : std::uint8_t { send_to, hear_from };

/// The program's client of the ALSA sequencer, with one port and one queue,
/// both named "bpmdelay" (or "bpmdelay-2" and so on, when a client has that
/// name). Every failure throws MidiError with one line that says what
/// failed.
class Sequencer {
 public:
  /// Opens the sequencer (/dev/snd/seq) without blocking on it.
  Sequencer();
  ~Sequencer();
  Sequencer(const Sequencer&) = delete;
  Sequencer& operator=(const Sequencer&) = delete;

  /// The ports of the other clients that can be sent to or followed.
  std::vector<PortListing> ports();

  /// Makes the program's port, which others may connect to, and the queue
  /// its events are scheduled on or stamped with. The port also hears the
  /// sequencer's announcements of clients and ports that go away.
  void make_port(PortDirection direction);
  /// The port as "client:port".
  PortAddress own_address() const;
  /// The name of the program's client and port, once it has made it.
  const std::string& name() const { return name_; }
  /// The port named by `text`, "client:port" numbers or a client's name
  /// (see choose_port), to be used as `use` says; MidiError when there is
  /// none. A port taken by the beginning of a name sets `note` to the line
  /// that says which.
  PortAddress find_port(std::string_view text, PortUse use, std::string& note);
  /// Connects the program's port to `peer`: ours sends to it, or it to ours.
  void connect(PortAddress peer);
  /// Whether the port is there now.
  bool port_exists(PortAddress address);
  /// The name of a client, for messages; its number when it has none.
  std::string client_name(int client);

  /// The queue, its tempo in the sequencer's terms: microseconds per quarter
  /// note, 24 ticks a quarter note, the clock's own rate.
  int queue() const { return queue_; }
  int port() const { return port_; }
  _snd_seq* handle() { return seq_; }
  /// Descriptors to wait on for events that arrive.
  std::vector<int> input_descriptors();

 private:
  /// Names the client as no other is named.
  void take_name();

  _snd_seq* seq_ = nullptr;
  std::string name_;
  int client_ = -1;
  int port_ = -1;
  int queue_ = -1;
};

}  // namespace bpm
