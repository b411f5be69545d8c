#include "clock/clock_mode.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <charconv>
#include <optional>

#include "clock/clock_peer.hpp"
#include "clock/clock_signals.hpp"
#include "clock/follow_clock.hpp"
#include "clock/midi_companion.hpp"
#include "clock/pedal_records.hpp"
#include "clock/pedal_taps.hpp"
#include "clock/port_listing.hpp"
#include "clock/send_clock.hpp"
#include "clock/sent_clock.hpp"
#include "delays/tempo_message.hpp"
#include "delays/tempo_reading.hpp"
#include "delays/tempo_result.hpp"
#include "midi/midi_error.hpp"
#include "numbers/arithmetic_mode.hpp"
#include "tap/tap_mode.hpp"

namespace bpm {

namespace {

int list_ports(OutputFormat format, ByteSink& out, ByteSink& err, bool utf8_locale) {
  Sequencer sequencer;
  if (out.write(port_listing(sequencer.ports(), format, utf8_locale))) return 0;
  err.write("bpmdelay: cannot write the results to standard output\n");
  return 1;
}

/// Whether the program has a controlling terminal to tap on.
bool has_terminal() {
  const int fd = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return false;
  close(fd);
  return true;
}

/// The tap mode, with a MIDI clock sent at the tempo of the taps, or the
/// taps of a MIDI pedal beside the keys, or both; without a terminal, the
/// pedal's taps give records.
template <ArithmeticEngine E>
int run_midi_taps(const ResultOptions& result_options, const TapOptions& tap_options,
                  const ClockOptions& clock, ByteSink& out, ByteSink& err, bool utf8_locale) {
  const bool sending = clock.task == ClockOptions::Task::send_tapped;
  // Held first and let go last, so that a signal comes only after Stop.
  ClockSignals signals;
  std::optional<SentClock> sent;
  if (sending) sent.emplace(clock.port);
  std::optional<PedalTaps> pedal;
  if (!clock.tap_port.empty()) pedal.emplace(clock.tap_port);
  for (const ClockPeer* peer : {sent ? &sent->peer() : nullptr, pedal ? &pedal->peer() : nullptr}) {
    if (peer != nullptr && !peer->note().empty()) err.write("bpmdelay: " + peer->note() + "\n");
  }
  MidiCompanion companion(signals, sent ? &*sent : nullptr, pedal ? &*pedal : nullptr);
  if (pedal && !has_terminal()) {
    return write_pedal_records<E>(result_options, tap_options, *pedal, companion, signals, err);
  }
  const int status =
      run_tap_mode<E>(result_options, tap_options, out, err, utf8_locale, &companion);
  if (const std::optional<int> signal = signals.ended_by()) return 128 + *signal;
  return status;
}

/// The tempo as typed, as its stored value, read as the command line reads
/// it; none, after its message, when it is not a tempo.
template <ArithmeticEngine E>
std::optional<double> stored_tempo(const ResultOptions& result_options, std::string_view typed,
                                   ByteSink& err, bool utf8_locale) {
  TempoResult answer;
  const TempoReading reading = tempo_too_long(typed, utf8_locale)
                                   ? TempoReading{TempoReading::Verdict::too_long, {}, {}}
                                   : TempoCalculator<E>(result_options).calculate(typed, answer);
  if (!reading.accepted()) {
    std::string message;
    set_tempo_message(message, typed, reading, 0, utf8_locale);
    err.write(message);
    return std::nullopt;
  }
  // The tempo is taken back from its printed form, so the clock runs at the value as shown.
  // Leading blanks must go first, since from_chars does not skip them and would leave bpm at 0.
  std::string_view printed(answer.tempo.characters.data(), answer.tempo.length);
  while (!printed.empty() && printed.front() == ' ') printed.remove_prefix(1);
  double bpm = 0;
  std::from_chars(printed.data(), printed.data() + printed.size(), bpm);
  return bpm;
}

template <ArithmeticEngine E>
int run(const ResultOptions& result_options, const TapOptions& tap_options,
        const ClockOptions& clock, ByteSink& out, ByteSink& err, bool utf8_locale) {
  using Task = ClockOptions::Task;
  switch (clock.task) {
    case Task::list_ports:
      return list_ports(result_options.format, out, err, utf8_locale);
    case Task::follow:
      return ClockFollower<E>(result_options, tap_options, clock, err).run();
    case Task::send_tapped:
    case Task::tap_from:
      return run_midi_taps<E>(result_options, tap_options, clock, out, err, utf8_locale);
    case Task::send:
      break;
  }
  const std::optional<double> bpm = stored_tempo<E>(result_options, clock.tempo, err, utf8_locale);
  if (!bpm) return 1;
  return send_clock(clock.port, *bpm, tap_options, err);
}

}  // namespace

int run_clock_mode(const ResultOptions& result_options, const TapOptions& tap_options,
                   const ClockOptions& clock_options, ByteSink& out, ByteSink& err,
                   bool utf8_locale) {
  try {
    return on_selected_engine([&]<class E>(E) {
      return run<E>(result_options, tap_options, clock_options, out, err, utf8_locale);
    });
  } catch (const MidiError& failure) {
    // Its text from outside is made safe where the message is made.
    err.write("bpmdelay: " + std::string(failure.what()) + "\n");
    return 1;
  }
}

}  // namespace bpm
