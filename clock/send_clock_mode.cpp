// The send clock mode's entry: MIDI clock at the tempo typed, read as the
// command line reads it, or at the tempo tapped, with the taps beside it.
#include <charconv>
#include <optional>
#include <string>
#include <string_view>

#include "clock/clock_modes.hpp"
#include "clock/clock_peer.hpp"
#include "clock/clock_signals.hpp"
#include "clock/send_clock.hpp"
#include "clock/tapped_clock.hpp"
#include "delays/calculator.hpp"
#include "delays/tempo_message.hpp"
#include "delays/tempo_reading.hpp"
#include "midi/midi_error.hpp"
#include "midi/sequencer.hpp"
#include "tap/tap_mode.hpp"

namespace bpm {

namespace {

/// The tempo as typed, as its stored value, read as the command line reads
/// it; none, after its message, when it is not a tempo.
std::optional<double> stored_tempo(const CommandLineRequest& request, std::string_view typed,
                                   ByteSink& err) {
  TempoResult answer;
  const TempoReading reading =
      tempo_too_long(typed, request.utf8_locale)
          ? TempoReading{TempoReading::Verdict::too_long, {}, {}}
          : make_calculator(request.engine, request.results)->calculate(typed, answer);
  if (!reading.accepted()) {
    std::string message;
    set_tempo_message(message, typed, reading, 0, request.utf8_locale);
    err.write(message);
    return std::nullopt;
  }
  std::string_view printed(answer.tempo.characters.data(), answer.tempo.length);
  while (!printed.empty() && printed.front() == ' ') printed.remove_prefix(1);
  double bpm = 0;
  std::from_chars(printed.data(), printed.data() + printed.size(), bpm);
  return bpm;
}

}  // namespace

int run_send_clock(const CommandLineRequest& request, const Streams& streams,
                   const Environment& environment) {
  try {
    if (request.clock.tapped) {
      Sequencer sequencer;
      const ClockPeer peer(sequencer, PortDirection::sending, request.clock.port);
      ClockSignals signals;
      TappedClock tapped(sequencer, peer, signals);
      return run_taps(request, streams, environment, &tapped);
    }
    const std::optional<double> bpm = stored_tempo(request, request.clock.tempo, streams.err);
    if (!bpm) return 1;
    return send_clock(request.clock.port, *bpm);
  } catch (const MidiError& failure) {
    return reported(failure, streams.err);
  }
}

}  // namespace bpm
