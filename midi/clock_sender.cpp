// MIDI clock on the sequencer's queue: Start, the ticks scheduled ahead at
// the queue's tempo, and Stop.
#include "midi/clock_sender.hpp"

#include <alsa/asoundlib.h>

#include <algorithm>
#include <cmath>

#include "midi/midi_error.hpp"

namespace bpm {

namespace {

constexpr int kTicksPerQuarter = ClockSender::kTicksPerQuarter;
/// Ticks scheduled ahead: about half a second, at least two beats, and no
/// more than the kernel's pool for the client holds.
constexpr double kAheadSeconds = 0.5;
constexpr unsigned kLeastAhead = 2 * kTicksPerQuarter, kMostAhead = 400;
constexpr int kPool = 1000;

void check(int result, const char* what) {
  if (result < 0) throw MidiError(std::string(what) + ": " + snd_strerror(result));
}

snd_seq_event_t event_of(Sequencer& sequencer, snd_seq_event_type_t type) {
  snd_seq_event_t event{};
  snd_seq_ev_clear(&event);
  event.type = type;
  event.source.port = static_cast<unsigned char>(sequencer.port());
  // To every port connected to the program's.
  event.dest.client = SND_SEQ_ADDRESS_SUBSCRIBERS;
  event.dest.port = SND_SEQ_ADDRESS_UNKNOWN;
  return event;
}

/// The event goes out at the queue's tick `tick`.
void schedule_at(snd_seq_event_t& event, int queue, unsigned tick) {
  event.flags = static_cast<unsigned char>(
      (event.flags & ~(SND_SEQ_TIME_STAMP_MASK | SND_SEQ_TIME_MODE_MASK)) |
      SND_SEQ_TIME_STAMP_TICK | SND_SEQ_TIME_MODE_ABS);
  event.time.tick = tick;
  event.queue = static_cast<unsigned char>(queue);
}

}  // namespace

unsigned microseconds_per_quarter(double bpm) {
  return static_cast<unsigned>(std::clamp(std::lround(60e6 / bpm), 1L, 0xFFFFFFL * 16));
}

ClockSender::ClockSender(Sequencer& sequencer, double bpm) : sequencer_(sequencer), bpm_(bpm) {
  snd_seq_t* seq = sequencer_.handle();
  snd_seq_set_client_pool_output(seq, kPool);
  snd_seq_queue_tempo_t* tempo = nullptr;
  snd_seq_queue_tempo_alloca(&tempo);
  snd_seq_queue_tempo_set_tempo(tempo, microseconds_per_quarter(bpm));
  snd_seq_queue_tempo_set_ppq(tempo, kTicksPerQuarter);
  check(snd_seq_set_queue_tempo(seq, sequencer_.queue(), tempo),
        "cannot set the tempo of the ALSA sequencer's queue");
  // The queue runs first: starting it takes back what the client had
  // scheduled on it.
  check(snd_seq_start_queue(seq, sequencer_.queue(), nullptr),
        "cannot start the ALSA sequencer's queue");
  check(snd_seq_drain_output(seq), "cannot start the ALSA sequencer's queue");
  snd_seq_event_t start = event_of(sequencer_, SND_SEQ_EVENT_START);
  schedule_at(start, sequencer_.queue(), 0);
  check(snd_seq_event_output(seq, &start), "cannot send MIDI Start");
  schedule();
}

ClockSender::~ClockSender() {
  try {
    stop();
  } catch (const MidiError&) {
    // Ending anyway: the sequencer is closed next.
  }
}

void ClockSender::set_tempo(double bpm) {
  if (stopped_ || bpm == bpm_) return;
  bpm_ = bpm;
  if (paused_) return;  // the tempo is set on the resume
  snd_seq_t* seq = sequencer_.handle();
  // The change waits on the queue for the next tick: changed between two
  // ticks, the time since the last one would count at the new rate, and a
  // faster tempo would catch up with ticks in a burst.
  snd_seq_event_t change{};
  schedule_at(change, sequencer_.queue(), current_tick() + 1);
  check(snd_seq_change_queue_tempo(seq, sequencer_.queue(),
                                   static_cast<int>(microseconds_per_quarter(bpm)), &change),
        "cannot change the tempo of the ALSA sequencer's queue");
  check(snd_seq_drain_output(seq), "cannot change the tempo of the ALSA sequencer's queue");
}

unsigned ClockSender::current_tick() {
  snd_seq_queue_status_t* status = nullptr;
  snd_seq_queue_status_alloca(&status);
  if (snd_seq_get_queue_status(sequencer_.handle(), sequencer_.queue(), status) < 0) return 0;
  return snd_seq_queue_status_get_tick_time(status);
}

std::chrono::milliseconds ClockSender::schedule() {
  if (stopped_ || paused_) return std::chrono::milliseconds(1000);
  snd_seq_t* seq = sequencer_.handle();
  const unsigned now = current_tick();
  // Ticks due by now that were never scheduled (the program could not run
  // for longer than the ticks ahead) are left out: the clock goes on from
  // the next tick, and the present one too is dropped, since its time began
  // some while ago. The first tick, due with Start, is no such tick.
  if (next_tick_ > 0 && next_tick_ <= now) {
    skipped_ += now + 1 - next_tick_;
    next_tick_ = now + 1;
  }
  const double ticks_per_second = bpm_ * kTicksPerQuarter / 60.0;
  const auto ahead = static_cast<unsigned>(
      std::clamp(ticks_per_second * kAheadSeconds, double{kLeastAhead}, double{kMostAhead}));
  for (; next_tick_ <= now + ahead; ++next_tick_) {
    snd_seq_event_t tick = event_of(sequencer_, SND_SEQ_EVENT_CLOCK);
    schedule_at(tick, sequencer_.queue(), next_tick_);
    check(snd_seq_event_output(seq, &tick), "cannot send MIDI clock");
  }
  const int drained = snd_seq_drain_output(seq);
  if (drained < 0 && drained != -EAGAIN) check(drained, "cannot send MIDI clock");
  // Again when half of what is ahead has gone, and at least once a second.
  const double seconds = std::min(ahead / 2.0 / ticks_per_second, 1.0);
  return std::chrono::milliseconds(std::max(1L, std::lround(seconds * 1000)));
}

void ClockSender::take_back() {
  snd_seq_t* seq = sequencer_.handle();
  snd_seq_drop_output(seq);
  snd_seq_remove_events_t* remove = nullptr;
  snd_seq_remove_events_alloca(&remove);
  snd_seq_remove_events_set_condition(remove, SND_SEQ_REMOVE_OUTPUT);
  snd_seq_remove_events(seq, remove);
}

void ClockSender::send_now(unsigned char type, const char* what) {
  snd_seq_t* seq = sequencer_.handle();
  snd_seq_event_t event = event_of(sequencer_, static_cast<snd_seq_event_type_t>(type));
  event.queue = SND_SEQ_QUEUE_DIRECT;
  check(snd_seq_event_output(seq, &event), what);
  check(snd_seq_drain_output(seq), what);
}

void ClockSender::stop() {
  if (stopped_) return;
  stopped_ = true;
  if (paused_) return;  // its Stop went out
  take_back();
  snd_seq_stop_queue(sequencer_.handle(), sequencer_.queue(), nullptr);
  send_now(SND_SEQ_EVENT_STOP, "cannot send MIDI Stop");
}

void ClockSender::pause() {
  if (stopped_ || paused_) return;
  paused_ = true;
  unsent_from_ = std::min(current_tick() + 1, next_tick_);
  take_back();
  send_now(SND_SEQ_EVENT_STOP, "cannot send MIDI Stop");
}

void ClockSender::resume() {
  if (stopped_ || !paused_) return;
  paused_ = false;
  snd_seq_t* seq = sequencer_.handle();
  // A change of tempo waiting for its tick was taken back with the ticks.
  check(snd_seq_change_queue_tempo(seq, sequencer_.queue(),
                                   static_cast<int>(microseconds_per_quarter(bpm_)), nullptr),
        "cannot change the tempo of the ALSA sequencer's queue");
  send_now(SND_SEQ_EVENT_CONTINUE, "cannot send MIDI Continue");
  next_tick_ = current_tick() + 1;
  skipped_ += next_tick_ - std::min(next_tick_, unsent_from_);
  schedule();
}

double ClockSender::tick_seconds() const {
  return microseconds_per_quarter(bpm_) / 1e6 / kTicksPerQuarter;
}

}  // namespace bpm
