// The sequencer's events read and turned into the program's own.
#include "midi/midi_events.hpp"

#include <alsa/asoundlib.h>

#include "midi/midi_error.hpp"

namespace bpm {

// Starts the queue's clock on request, then hands out one waiting sequencer event per call,
// translated into the program's own form. The arrival times in the events and the reading of the
// present time come from the same queue, so the two can be subtracted. The sequencer is held by
// reference, must outlive this object, and needs its port and queue made first.
MidiEvents::MidiEvents(Sequencer& sequencer, bool start_queue) : sequencer_(sequencer) {
  if (!start_queue) return;
  snd_seq_t* seq = sequencer_.handle();
  int started = snd_seq_start_queue(seq, sequencer_.queue(), nullptr);
  // Starting a queue only puts an event in the client's output buffer; without the drain the clock
  // would not begin to run.
  if (started >= 0) started = snd_seq_drain_output(seq);
  if (started < 0) {
    throw MidiError(std::string("cannot start the ALSA sequencer's queue: ") +
                    snd_strerror(started));
  }
}

std::optional<MidiEvent> MidiEvents::next() {
  snd_seq_event_t* event = nullptr;
  const int got = snd_seq_event_input(sequencer_.handle(), &event);
  if (got == -EAGAIN || got == -ENOSPC) return std::nullopt;  // none, or some lost to an overrun
  if (got < 0 || event == nullptr) {
    throw MidiError(std::string("cannot read from the ALSA sequencer: ") + snd_strerror(got));
  }
  MidiEvent result;
  // The time field is a union, read here as real time because a receiving port is set to stamp so:
  // 2 s and 500000000 ns give 2.5.
  result.seconds = event->time.time.tv_sec + event->time.time.tv_nsec * 1e-9;
  result.from = {event->source.client, event->source.port};
  switch (event->type) {
    case SND_SEQ_EVENT_CLOCK:
      result.kind = MidiEvent::Kind::tick;
      break;
    case SND_SEQ_EVENT_START:
      result.kind = MidiEvent::Kind::start;
      break;
    case SND_SEQ_EVENT_STOP:
      result.kind = MidiEvent::Kind::stop;
      break;
    case SND_SEQ_EVENT_CONTINUE:
      result.kind = MidiEvent::Kind::resume;
      break;
    case SND_SEQ_EVENT_NOTEON:
      // A note-on of velocity 0 is a note-off.
      if (event->data.note.velocity == 0) break;
      result.kind = MidiEvent::Kind::note_on;
      result.channel = event->data.note.channel;
      result.number = event->data.note.note;
      result.value = event->data.note.velocity;
      break;
    case SND_SEQ_EVENT_CONTROLLER:
      result.kind = MidiEvent::Kind::controller;
      result.channel = event->data.control.channel;
      result.number = static_cast<int>(event->data.control.param);
      result.value = event->data.control.value;
      break;
    case SND_SEQ_EVENT_CLIENT_EXIT:
      result.kind = MidiEvent::Kind::gone;
      // Exit announcements come from the System client, so the address set above is replaced by
      // that of the client that left.
      result.from = {event->data.addr.client, -1};
      break;
    case SND_SEQ_EVENT_PORT_EXIT:
      result.kind = MidiEvent::Kind::gone;
      result.from = {event->data.addr.client, event->data.addr.port};
      break;
    case SND_SEQ_EVENT_PORT_UNSUBSCRIBED: {
      // The connection's other end, seen from the program's port.
      const snd_seq_addr_t& sender = event->data.connect.sender;
      const snd_seq_addr_t& dest = event->data.connect.dest;
      // With the program at 128:0, a lost connection 20:0 to 128:0 gives the sender, and 128:0 to
      // 20:0 the destination; both report 20:0.
      const bool ours = sender.client == sequencer_.own_address().client;
      result.kind = MidiEvent::Kind::disconnected;
      result.from =
          ours ? PortAddress{dest.client, dest.port} : PortAddress{sender.client, sender.port};
      break;
    }
    // Unhandled events are still returned, as other, since an empty result would tell the caller
    // that nothing is waiting.
    default:
      break;
  }
  return result;
}

double MidiEvents::now() {
  snd_seq_queue_status_t* status = nullptr;
  snd_seq_queue_status_alloca(&status);
  // A failed query reads as 0, the same as a clock that has just started.
  if (snd_seq_get_queue_status(sequencer_.handle(), sequencer_.queue(), status) < 0) return 0;
  const snd_seq_real_time_t* time = snd_seq_queue_status_get_real_time(status);
  return time->tv_sec + time->tv_nsec * 1e-9;
}

}  // namespace bpm
