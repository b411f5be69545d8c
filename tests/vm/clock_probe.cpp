// A MIDI clock probe for the tests in the virtual machine, written with the
// ALSA sequencer's library alone.
//
//   clock_probe receive SECONDS [all]
//     makes a port named "probe", prints its address, then one line for each
//     Start, Stop, Continue and clock tick that arrives within SECONDS of
//     the first event, up to a Stop or two seconds without one (with "all",
//     every one within SECONDS): its kind, the time it arrived, stamped by
//     the kernel, in seconds, and that time on the monotonic clock;
//   clock_probe send [--jitter=MS] [--seed=N] [--notes] [--wait=S] [--hold=S]
//       PORT[,PORT]... BPM BEATS [BPM BEATS]... [stop]
//     sends Start and then clock ticks to each PORT, each placed on a queue's
//     real-time clock at its own time, BEATS beats at each tempo in turn,
//     then Stop if asked; or, without "stop", goes quiet. With --jitter each
//     tick is moved by a normally distributed time of that standard
//     deviation (the same for the same seed); with --notes a note-on a beat
//     goes out instead of the clock, as from a pad, and no Start or Stop;
//     with --wait it prints its own address and waits S seconds first, for
//     the program under test to connect to it; with --hold its port stays
//     S seconds after the last event.
#include <alsa/asoundlib.h>
#include <poll.h>

#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <string_view>
#include <vector>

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

double monotonic_now() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

/// The monotonic clock's time at the queue's zero: read around the queue's
/// status, the closest of a few readings.
double queue_origin(snd_seq_t* seq, int queue) {
  snd_seq_queue_status_t* status = nullptr;
  snd_seq_queue_status_alloca(&status);
  double origin = 0, closest = 1e9;
  for (int i = 0; i < 5; ++i) {
    const double before = monotonic_now();
    snd_seq_get_queue_status(seq, queue, status);
    const double after = monotonic_now();
    const snd_seq_real_time_t* time = snd_seq_queue_status_get_real_time(status);
    if (after - before < closest) {
      closest = after - before;
      origin = (before + after) / 2 - (time->tv_sec + time->tv_nsec * 1e-9);
    }
  }
  return origin;
}

int receive(double seconds, bool all) {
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
  const double origin = queue_origin(seq, queue);
  std::printf("%d:%d\n", snd_seq_client_id(seq), snd_seq_port_info_get_port(info));
  std::fflush(stdout);
  double first = -1;
  for (;;) {
    pollfd fd{};
    snd_seq_poll_descriptors(seq, &fd, 1, POLLIN);
    // Until the first event, as long as the window; then a clock silent
    // for two seconds has ended, unless every event of the window counts.
    int patience = first < 0 || all ? static_cast<int>(seconds * 1000) + 1000 : 2000;
    if (first >= 0 && all) {
      patience = static_cast<int>((first + seconds - (monotonic_now() - origin)) * 1000) + 1;
    }
    if (poll(&fd, 1, std::max(patience, 0)) <= 0) break;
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
      std::printf("%s %.9f %.9f\n", kind, stamp(*event), origin + stamp(*event));
      std::fflush(stdout);
      if (event->type == SND_SEQ_EVENT_STOP && !all) return 0;
    }
  }
  return 0;
}

void output(snd_seq_t* seq, int port, int queue, unsigned char type, double at,
            unsigned char note = 0, unsigned char velocity = 0) {
  snd_seq_event_t event{};
  event.type = type;
  if (type == SND_SEQ_EVENT_NOTEON) {
    event.data.note.note = note;
    event.data.note.velocity = velocity;
  }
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
  double jitter = 0;
  unsigned seed = 1;
  bool notes = false;
  double wait = 0, hold = 0.1;
  for (; argc > 0 && std::strncmp(argv[0], "--", 2) == 0; --argc, ++argv) {
    const std::string_view option = argv[0];
    if (option.starts_with("--jitter=")) {
      jitter = std::atof(argv[0] + 9) / 1000;
    } else if (option.starts_with("--seed=")) {
      seed = static_cast<unsigned>(std::atoi(argv[0] + 7));
    } else if (option == "--notes") {
      notes = true;
    } else if (option.starts_with("--wait=")) {
      wait = std::atof(argv[0] + 7);
    } else if (option.starts_with("--hold=")) {
      hold = std::atof(argv[0] + 7);
    } else {
      std::fprintf(stderr, "clock_probe: unknown option %s\n", argv[0]);
      return 2;
    }
  }
  if (argc < 3) return 2;
  snd_seq_t* seq = open_sequencer(0);
  // Readable by others too, so that a test may connect it where it likes.
  const int port =
      snd_seq_create_simple_port(seq, "probe", SND_SEQ_PORT_CAP_READ | SND_SEQ_PORT_CAP_SUBS_READ,
                                 SND_SEQ_PORT_TYPE_MIDI_GENERIC);
  std::string ports = argv[0];
  for (std::size_t begin = 0; begin <= ports.size();) {
    const std::size_t end = std::min(ports.find(',', begin), ports.size());
    const std::string name = ports.substr(begin, end - begin);
    snd_seq_addr_t dest{};
    if (snd_seq_parse_address(seq, &dest, name.c_str()) < 0 ||
        snd_seq_connect_to(seq, port, dest.client, dest.port) < 0) {
      std::fprintf(stderr, "clock_probe: cannot connect to %s\n", name.c_str());
      return 1;
    }
    begin = end + 1;
  }
  if (wait > 0) {
    std::printf("%d:%d\n", snd_seq_client_id(seq), port);
    std::fflush(stdout);
    poll(nullptr, 0, static_cast<int>(wait * 1000));
  }
  const int queue = snd_seq_alloc_queue(seq);
  // Running first: starting a queue takes back what the client had
  // scheduled on it.
  snd_seq_start_queue(seq, queue, nullptr);
  snd_seq_drain_output(seq);
  double at = 0.05;
  if (!notes) output(seq, port, queue, SND_SEQ_EVENT_START, at);
  bool stop = false;
  std::mt19937 random(seed);
  std::normal_distribution<double> wobble(0, jitter);
  for (int i = 1; i + 1 < argc || (i < argc && std::strcmp(argv[i], "stop") == 0); i += 2) {
    if (std::strcmp(argv[i], "stop") == 0) {
      stop = true;
      break;
    }
    const double beat = 60.0 / std::atof(argv[i]);
    const int beats = std::atoi(argv[i + 1]);
    if (notes) {
      for (int n = 0; n < beats; ++n, at += beat) {
        output(seq, port, queue, SND_SEQ_EVENT_NOTEON, at, 60, 100);
        output(seq, port, queue, SND_SEQ_EVENT_NOTEON, at + beat / 4, 60, 0);
      }
      continue;
    }
    for (int tick = 0; tick < 24 * beats; ++tick, at += beat / 24) {
      const double moved = jitter > 0 ? std::max(at + wobble(random), 0.0) : at;
      output(seq, port, queue, SND_SEQ_EVENT_CLOCK, moved);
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
    if (now->tv_sec + now->tv_nsec * 1e-9 > at + hold) break;
    poll(nullptr, 0, 20);
  }
  std::puts("sent");
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if ((argc == 3 || argc == 4) && std::strcmp(argv[1], "receive") == 0) {
    return receive(std::atof(argv[2]), argc == 4 && std::strcmp(argv[3], "all") == 0);
  }
  if (argc >= 5 && std::strcmp(argv[1], "send") == 0) return send(argc - 2, argv + 2);
  std::fputs(
      "usage: clock_probe receive SECONDS [all] | send [--jitter=MS] [--seed=N] [--notes] "
      "[--wait=S] [--hold=S] PORT[,PORT]... BPM BEATS... [stop]\n",
      stderr);
  return 2;
}
