// A MIDI clock probe for the tests in the virtual machine, written with the
// ALSA sequencer's library alone.
//
//   clock_probe receive SECONDS
//     makes a port named "probe", prints its address, then one line for each
//     Start, Stop, Continue and clock tick that arrives within SECONDS of
//     the first event: its kind and the time it arrived, stamped by the
//     kernel, in seconds;
//   clock_probe send PORT BPM BEATS [BPM BEATS]... [stop]
//     sends Start and then clock ticks to PORT, each placed on a queue's
//     real-time clock at its own time, BEATS beats at each tempo in turn,
//     then Stop if asked; or, without "stop", goes quiet.
#include <alsa/asoundlib.h>
#include <poll.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

snd_seq_t* open_sequencer(int mode) {
  snd_seq_t* seq = nullptr;
  if (snd_seq_open(&seq, "default", SND_SEQ_OPEN_DUPLEX, mode) < 0) {
    std::fputs("clock_probe: cannot open the sequencer\n", stderr);
    std::exit(1);
  }
  snd_seq_set_client_name(seq, "probe");
  return seq;
}

double stamp(const snd_seq_event_t& event) {
  return event.time.time.tv_sec + event.time.time.tv_nsec * 1e-9;
}

int receive(double seconds) {
  snd_seq_t* seq = open_sequencer(SND_SEQ_NONBLOCK);
  const int queue = snd_seq_alloc_queue(seq);
  snd_seq_port_info_t* info = nullptr;
  snd_seq_port_info_alloca(&info);
  snd_seq_port_info_set_name(info, "probe");
  snd_seq_port_info_set_capability(info, SND_SEQ_PORT_CAP_WRITE | SND_SEQ_PORT_CAP_SUBS_WRITE);
  snd_seq_port_info_set_type(info, SND_SEQ_PORT_TYPE_MIDI_GENERIC | SND_SEQ_PORT_TYPE_APPLICATION);
  snd_seq_port_info_set_timestamping(info, 1);
  snd_seq_port_info_set_timestamp_real(info, 1);
  snd_seq_port_info_set_timestamp_queue(info, queue);
  snd_seq_create_port(seq, info);
  snd_seq_start_queue(seq, queue, nullptr);
  while (snd_seq_drain_output(seq) == -EAGAIN) poll(nullptr, 0, 1);
  std::printf("%d:%d\n", snd_seq_client_id(seq), snd_seq_port_info_get_port(info));
  std::fflush(stdout);
  double first = -1;
  for (;;) {
    pollfd fd{};
    snd_seq_poll_descriptors(seq, &fd, 1, POLLIN);
    if (poll(&fd, 1, static_cast<int>(seconds * 1000) + 1000) <= 0) break;
    snd_seq_event_t* event = nullptr;
    while (snd_seq_event_input(seq, &event) >= 0 && event != nullptr) {
      const char* kind = event->type == SND_SEQ_EVENT_CLOCK      ? "tick"
                         : event->type == SND_SEQ_EVENT_START    ? "start"
                         : event->type == SND_SEQ_EVENT_STOP     ? "stop"
                         : event->type == SND_SEQ_EVENT_CONTINUE ? "continue"
                                                                 : nullptr;
      if (kind == nullptr) continue;
      if (first < 0) first = stamp(*event);
      if (stamp(*event) - first > seconds) return 0;
      std::printf("%s %.9f\n", kind, stamp(*event));
      std::fflush(stdout);
    }
  }
  return 0;
}

void output(snd_seq_t* seq, int port, int queue, unsigned char type, double at) {
  snd_seq_event_t event{};
  event.type = type;
  event.source.port = static_cast<unsigned char>(port);
  event.dest.client = SND_SEQ_ADDRESS_SUBSCRIBERS;
  event.dest.port = SND_SEQ_ADDRESS_UNKNOWN;
  event.flags = SND_SEQ_TIME_STAMP_REAL | SND_SEQ_TIME_MODE_ABS;
  event.queue = static_cast<unsigned char>(queue);
  event.time.time.tv_sec = static_cast<unsigned>(at);
  event.time.time.tv_nsec = static_cast<unsigned>((at - static_cast<unsigned>(at)) * 1e9);
  while (snd_seq_event_output(seq, &event) == -EAGAIN) snd_seq_drain_output(seq);
}

int send(int argc, char** argv) {
  snd_seq_t* seq = open_sequencer(0);
  const int port = snd_seq_create_simple_port(seq, "probe", SND_SEQ_PORT_CAP_READ,
                                              SND_SEQ_PORT_TYPE_MIDI_GENERIC);
  snd_seq_addr_t dest{};
  if (snd_seq_parse_address(seq, &dest, argv[0]) < 0 ||
      snd_seq_connect_to(seq, port, dest.client, dest.port) < 0) {
    std::fprintf(stderr, "clock_probe: cannot connect to %s\n", argv[0]);
    return 1;
  }
  const int queue = snd_seq_alloc_queue(seq);
  // Running first: starting a queue takes back what the client had
  // scheduled on it.
  snd_seq_start_queue(seq, queue, nullptr);
  snd_seq_drain_output(seq);
  double at = 0.05;
  output(seq, port, queue, SND_SEQ_EVENT_START, at);
  bool stop = false;
  for (int i = 1; i < argc; i += 2) {
    if (std::strcmp(argv[i], "stop") == 0) {
      stop = true;
      break;
    }
    const double interval = 60.0 / (24 * std::atof(argv[i]));
    const int ticks = 24 * std::atoi(argv[i + 1]);
    for (int tick = 0; tick < ticks; ++tick, at += interval) {
      output(seq, port, queue, SND_SEQ_EVENT_CLOCK, at);
    }
  }
  if (stop) output(seq, port, queue, SND_SEQ_EVENT_STOP, at);
  snd_seq_drain_output(seq);
  // Until the queue has sent the last event, and a moment more.
  snd_seq_sync_output_queue(seq);
  snd_seq_queue_status_t* status = nullptr;
  snd_seq_queue_status_alloca(&status);
  for (;;) {
    snd_seq_get_queue_status(seq, queue, status);
    const snd_seq_real_time_t* now = snd_seq_queue_status_get_real_time(status);
    if (now->tv_sec + now->tv_nsec * 1e-9 > at + 0.1) break;
    poll(nullptr, 0, 20);
  }
  std::puts("sent");
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "receive") == 0) return receive(std::atof(argv[2]));
  if (argc >= 5 && std::strcmp(argv[1], "send") == 0) return send(argc - 2, argv + 2);
  std::fputs("usage: clock_probe receive SECONDS | send PORT BPM BEATS... [stop]\n", stderr);
  return 2;
}
