// The taps with a MIDI clock sent at their tempo or a MIDI pedal's taps
// among them: the sequencer's parts made before the tap mode runs beside
// them as its companion.
#include "clock/midi_taps.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <optional>

#include "clock/clock_peer.hpp"
#include "clock/clock_signals.hpp"
#include "clock/midi_companion.hpp"
#include "clock/pedal_records.hpp"
#include "clock/pedal_taps.hpp"
#include "clock/sent_clock.hpp"
#include "tap/tap_session.hpp"

namespace bpm {

namespace {

/// Whether the program has a controlling terminal to tap on.
bool has_terminal() {
  const int fd = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return false;
  close(fd);
  return true;
}

}  // namespace

int run_midi_taps(const CommandLineRequest& request, const Streams& streams,
                  const Environment& environment) {
  const ClockOptions& clock = request.clock;
  const bool sending = request.mode == CommandLineRequest::Mode::send_clock;
  // Held first and let go last, so that a signal comes only after Stop.
  ClockSignals signals;
  std::optional<SentClock> sent;
  if (sending) sent.emplace(clock.port);
  std::optional<PedalTaps> pedal;
  if (!clock.tap_port.empty()) pedal.emplace(clock.tap_port);
  for (const ClockPeer* peer : {sent ? &sent->peer() : nullptr, pedal ? &pedal->peer() : nullptr}) {
    if (peer != nullptr && !peer->note().empty()) {
      streams.err.write("bpmdelay: " + peer->note() + "\n");
    }
  }
  MidiCompanion companion(signals, sent ? &*sent : nullptr, pedal ? &*pedal : nullptr);
  if (pedal && !has_terminal()) {
    return write_pedal_records(request, environment, *pedal, companion, signals, streams.err);
  }
  const int status = run_taps(request, streams, environment, &companion);
  if (const std::optional<int> signal = signals.ended_by()) return 128 + *signal;
  return status;
}

}  // namespace bpm
