// The program's client of the ALSA sequencer: its port and queue, the ports
// listed, found and connected, every failure one MidiError.
#include "midi/sequencer.hpp"

#include <alsa/asoundlib.h>
#include <poll.h>

#include <cerrno>

#include "io/environment.hpp"
#include "io/shown_text.hpp"
#include "midi/midi_error.hpp"
#include "midi/port_choice.hpp"

namespace bpm {

namespace {

/// The library writes its own reports to standard error; the program says
/// what failed in its one line instead.
void quiet(const char*, int, const char*, int, const char*, ...) {}

bool utf8_locale() {
  return locale_is_utf8(process_environment_value("LC_ALL"), process_environment_value("LC_CTYPE"),
                        process_environment_value("LANG"));
}

/// Text from outside (a port's name as given, a client's name), made safe
/// for a message.
std::string shown(std::string_view text) {
  return std::string(ShownText(text, utf8_locale()).view());
}

std::string reason(int error) {
  return snd_strerror(error);
}

// Only negative results are errors. Zero and positive ones pass, so a call that returns a number,
// such as the new queue's, can be checked as well.
void check(int result, const std::string& what) {
  if (result < 0) throw MidiError(what + ": " + reason(result));
}

}  // namespace

std::string address_text(PortAddress address) {
  return std::to_string(address.client) + ":" + std::to_string(address.port);
}

Sequencer::Sequencer() {
  snd_lib_error_set_handler(quiet);
  const int opened = snd_seq_open(&seq_, "default", SND_SEQ_OPEN_DUPLEX, SND_SEQ_NONBLOCK);
  if (opened < 0) {
    seq_ = nullptr;
    throw MidiError("cannot open the ALSA sequencer (/dev/snd/seq): " + reason(opened));
  }
  client_ = snd_seq_client_id(seq_);
}

void Sequencer::take_name() {
  // A name of its own, so that a port given by name means one program;
  // taken with the port, so that a run that makes none (the listing of
  // ports) takes no name from one that starts beside it.
  std::vector<std::string> taken;
  snd_seq_client_info_t* client = nullptr;
  snd_seq_client_info_alloca(&client);
  snd_seq_client_info_set_client(client, -1);
  while (snd_seq_query_next_client(seq_, client) >= 0) {
    if (snd_seq_client_info_get_client(client) != client_) {
      taken.emplace_back(snd_seq_client_info_get_name(client));
    }
  }
  name_ = own_client_name(taken);
  snd_seq_set_client_name(seq_, name_.c_str());
}

Sequencer::~Sequencer() {
  // The queue goes first, as freeing it needs the open handle. A negative number means that no
  // queue was made.
  if (queue_ >= 0) snd_seq_free_queue(seq_, queue_);
  if (seq_ != nullptr) snd_seq_close(seq_);
}

std::vector<PortListing> Sequencer::ports() {
  std::vector<PortListing> listings;
  snd_seq_client_info_t* client = nullptr;
  snd_seq_port_info_t* port = nullptr;
  snd_seq_client_info_alloca(&client);
  snd_seq_port_info_alloca(&port);
  // The query moves on to the next client above the number set, so -1 starts before the first one.
  // The port query below starts the same way.
  snd_seq_client_info_set_client(client, -1);
  while (snd_seq_query_next_client(seq_, client) >= 0) {
    const int number = snd_seq_client_info_get_client(client);
    // The system's own client (its timer and announcements) and this
    // program carry no music.
    if (number == SND_SEQ_CLIENT_SYSTEM || number == client_) continue;
    snd_seq_port_info_set_client(port, number);
    snd_seq_port_info_set_port(port, -1);
    while (snd_seq_query_next_port(seq_, port) >= 0) {
      const unsigned caps = snd_seq_port_info_get_capability(port);
      // Ports marked this way are not meant to be connected by other programs.
      if ((caps & SND_SEQ_PORT_CAP_NO_EXPORT) != 0) continue;
      PortListing listing;
      listing.address = {number, snd_seq_port_info_get_port(port)};
      listing.client_name = snd_seq_client_info_get_name(client);
      listing.port_name = snd_seq_port_info_get_name(port);
      // Both bits are needed: one permits writing to the port, the other permits a lasting
      // subscription, which is what connect makes. A port with only the first is not counted as
      // taking input.
      listing.takes_input =
          (caps & SND_SEQ_PORT_CAP_WRITE) != 0 && (caps & SND_SEQ_PORT_CAP_SUBS_WRITE) != 0;
      listing.gives_output =
          (caps & SND_SEQ_PORT_CAP_READ) != 0 && (caps & SND_SEQ_PORT_CAP_SUBS_READ) != 0;
      if (listing.takes_input || listing.gives_output) listings.push_back(std::move(listing));
    }
  }
  return listings;
}

void Sequencer::make_port(PortDirection direction) {
  take_name();
  queue_ = snd_seq_alloc_named_queue(seq_, name_.c_str());
  check(queue_, "cannot make a queue on the ALSA sequencer");
  snd_seq_port_info_t* info = nullptr;
  snd_seq_port_info_alloca(&info);
  snd_seq_port_info_set_name(info, name_.c_str());
  // Writable by the program itself in both directions, for the
  // announcements; others may connect as the direction says.
  unsigned caps = SND_SEQ_PORT_CAP_WRITE;
  if (direction == PortDirection::sending) {
    caps |= SND_SEQ_PORT_CAP_READ | SND_SEQ_PORT_CAP_SUBS_READ;
  } else {
    caps |= SND_SEQ_PORT_CAP_SUBS_WRITE;
    // Every event that arrives is stamped with the queue's real time.
    snd_seq_port_info_set_timestamping(info, 1);
    snd_seq_port_info_set_timestamp_real(info, 1);
    snd_seq_port_info_set_timestamp_queue(info, queue_);
  }
  snd_seq_port_info_set_capability(info, caps);
  snd_seq_port_info_set_type(info, SND_SEQ_PORT_TYPE_MIDI_GENERIC | SND_SEQ_PORT_TYPE_APPLICATION);
  check(snd_seq_create_port(seq_, info), "cannot make a port on the ALSA sequencer");
  port_ = snd_seq_port_info_get_port(info);
  check(snd_seq_connect_from(seq_, port_, SND_SEQ_CLIENT_SYSTEM, SND_SEQ_PORT_SYSTEM_ANNOUNCE),
        "cannot hear the ALSA sequencer's announcements");
}

PortAddress Sequencer::own_address() const {
  return {client_, port_};
}

PortAddress Sequencer::find_port(std::string_view text, PortUse use, std::string& note) {
  SequencerLimits limits;
  snd_seq_system_info_t* system = nullptr;
  snd_seq_system_info_alloca(&system);
  if (snd_seq_system_info(seq_, system) >= 0) {
    limits = {snd_seq_system_info_get_clients(system), snd_seq_system_info_get_ports(system)};
  }
  const std::vector<PortListing> listed = ports();
  const PortChoice choice = choose_port(text, listed, use, limits, utf8_locale());
  if (!choice.address) throw MidiError(choice.refusal);
  const PortAddress address = *choice.address;
  snd_seq_port_info_t* info = nullptr;
  snd_seq_port_info_alloca(&info);
  // The program's own port is none to connect to: a number that named a
  // client gone before this one started may name this one now.
  if (address == own_address() ||
      snd_seq_get_any_port_info(seq_, address.client, address.port, info) < 0) {
    throw MidiError("no MIDI port '" + shown(text) + "' (bpmdelay --list-ports lists them)");
  }
  if (choice.by_beginning) {
    note = "MIDI port '" + shown(text) + "' taken as " + address_text(address) + " (" +
           client_name(address.client) + ")";
  }
  return address;
}

void Sequencer::connect(PortAddress peer) {
  snd_seq_port_info_t* info = nullptr;
  snd_seq_port_info_alloca(&info);
  snd_seq_get_port_info(seq_, port_, info);
  // make_port grants the read capability only to a sending port, so the port itself tells which
  // way to connect and no direction has to be stored.
  const bool sending = (snd_seq_port_info_get_capability(info) & SND_SEQ_PORT_CAP_READ) != 0;
  const int connected = sending ? snd_seq_connect_to(seq_, port_, peer.client, peer.port)
                                : snd_seq_connect_from(seq_, port_, peer.client, peer.port);
  if (connected < 0) {
    throw MidiError("cannot connect to MIDI port " + address_text(peer) + " (" +
                    client_name(peer.client) + "): " + reason(connected));
  }
}

bool Sequencer::port_exists(PortAddress address) {
  snd_seq_port_info_t* info = nullptr;
  snd_seq_port_info_alloca(&info);
  // A lookup that fails for whatever reason counts as a port that does not exist.
  return snd_seq_get_any_port_info(seq_, address.client, address.port, info) >= 0;
}

std::string Sequencer::client_name(int client) {
  snd_seq_client_info_t* info = nullptr;
  snd_seq_client_info_alloca(&info);
  // Falls back to the number, so that a message can still name a client that has already gone.
  if (snd_seq_get_any_client_info(seq_, client, info) < 0) return std::to_string(client);
  return shown(snd_seq_client_info_get_name(info));
}

// The descriptors still belong to the library: callers may poll them while this object lives, but
// must not close them.
std::vector<int> Sequencer::input_descriptors() {
  const int count = snd_seq_poll_descriptors_count(seq_, POLLIN);
  // A negative count would turn into a huge size in the cast, so it is raised to 0 first.
  std::vector<pollfd> polls(static_cast<std::size_t>(std::max(count, 0)));
  const int filled =
      snd_seq_poll_descriptors(seq_, polls.data(), static_cast<unsigned>(polls.size()), POLLIN);
  std::vector<int> descriptors;
  // Goes by the number actually filled in, so an error result, being negative, yields an empty
  // list.
  for (int i = 0; i < filled; ++i) descriptors.push_back(polls[static_cast<std::size_t>(i)].fd);
  return descriptors;
}

}  // namespace bpm
