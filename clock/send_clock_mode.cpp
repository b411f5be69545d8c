// The send clock mode: MIDI clock at the tempo typed, read as the command
// line reads it, or at the tempo tapped (with the keys or a MIDI pedal), the
// clock that follows the taps beside them.
#include <charconv>
#include <optional>
#include <string>
#include <string_view>

#include "clock/clock_modes.hpp"
#include "clock/midi_taps.hpp"
#include "clock/send_clock.hpp"
#include "delays/calculator.hpp"
#include "delays/tempo_message.hpp"
#include "delays/tempo_reading.hpp"
#include "delays/tempo_result.hpp"
#include "midi/midi_error.hpp"

namespace bpm {

namespace {

/// The tempo as typed, as its stored value, read as the command line reads
/// it; none, after its message, when it is not a tempo.
std::optional<double> stored_tempo(const CommandLineRequest& request, std::string_view typed,
                                   ByteSink& err, bool utf8_locale) {
  TempoResult answer;
  const TempoReading reading =
      tempo_too_long(typed, utf8_locale)
          ? TempoReading{TempoReading::Verdict::too_long, {}, {}}
          : make_calculator(request.engine, request.results)->calculate(typed, answer);
  if (!reading.accepted()) {
    std::string message;
    set_tempo_message(message, typed, reading, 0, utf8_locale);
    err.write(message);
    return std::nullopt;
  }
  std::string_view printed(answer.tempo.characters.data(), answer.tempo.length);
  while (!printed.empty() && printed.front() == ' ') printed.remove_prefix(1);
  double bpm = 0;
  std::from_chars(printed.data(), printed.data() + printed.size(), bpm);
  return bpm;
}

int send(const CommandLineRequest& request, const Streams& streams,
         const Environment& environment) {
  const ClockOptions& clock = request.clock;
  if (clock.tapped) return run_midi_taps(request, streams, environment);
  const std::optional<double> bpm =
      stored_tempo(request, clock.tempo, streams.err, request.utf8_locale);
  if (!bpm) return 1;
  return send_clock(clock.port, *bpm, request.tap, environment, streams.err);
}

}  // namespace

int run_send_clock(const CommandLineRequest& request, const Streams& streams,
                   const Environment& environment) {
  try {
    return send(request, streams, environment);
  } catch (const MidiError& failure) {
    return reported(failure, streams.err);
  }
}

}  // namespace bpm
