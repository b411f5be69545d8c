// The send clock mode: MIDI clock at the tempo typed, read as the command
// line reads it, or at the tempo tapped, the clock that follows the taps
// beside them.
#include <charconv>
#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "block/live_terminal.hpp"
#include "clock/clock_modes.hpp"
#include "clock/clock_peer.hpp"
#include "clock/clock_signals.hpp"
#include "clock/send_clock.hpp"
#include "delays/calculator.hpp"
#include "delays/tempo_message.hpp"
#include "delays/tempo_reading.hpp"
#include "delays/tempo_result.hpp"
#include "midi/clock_sender.hpp"
#include "midi/midi_error.hpp"
#include "midi/midi_events.hpp"
#include "tap/tap_companion.hpp"
#include "tap/tap_session.hpp"
#include "terminal/interrupt_request.hpp"

namespace bpm {

namespace {

/// The MIDI clock that follows the taps: started at the first tempo shown,
/// changed with every new one, stopped when the taps end.
class TappedClock final : public TapCompanion {
 public:
  TappedClock(Sequencer& sequencer, const ClockPeer& peer, ClockSignals& signals)
      : sequencer_(sequencer), peer_(peer), signals_(signals), events_(sequencer, false) {
    descriptors_ = sequencer.input_descriptors();
    descriptors_.push_back(signals.descriptor());
  }

  void tempo_shown(std::optional<double> bpm) override {
    if (!bpm) return;  // the clock keeps the last tempo
    if (!sender_) {
      sender_.emplace(sequencer_, *bpm);
      due_ = LiveTerminal::now() + sender_->schedule();
    } else {
      sender_->set_tempo(*bpm);
    }
  }
  std::span<const int> descriptors() const override { return descriptors_; }
  std::optional<TapTime> due() const override { return due_; }

  void take_turn() override {
    if (const std::optional<int> signal = signals_.take()) {
      if (*signal == SIGINT) {
        request_interrupt();
      } else {
        sender_.reset();
        ClockSignals::end_by(*signal);
      }
    }
    while (const std::optional<MidiEvent> event = events_.next()) peer_.check(*event);
    peer_.check_present(sequencer_);
    if (sender_ && due_ && LiveTerminal::now() >= *due_) {
      due_ = LiveTerminal::now() + sender_->schedule();
    }
  }

 private:
  Sequencer& sequencer_;
  const ClockPeer& peer_;
  ClockSignals& signals_;
  MidiEvents events_;
  std::optional<ClockSender> sender_;
  std::optional<TapTime> due_;
  std::vector<int> descriptors_;
};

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
  ByteSink& err = streams.err;
  const bool utf8_locale = request.utf8_locale;
  if (clock.tapped) {
    Sequencer sequencer;
    const ClockPeer peer(sequencer, PortDirection::sending, clock.port);
    ClockSignals signals;
    TappedClock tapped(sequencer, peer, signals);
    return run_taps(request, streams, environment, &tapped);
  }
  const std::optional<double> bpm = stored_tempo(request, clock.tempo, err, utf8_locale);
  if (!bpm) return 1;
  return send_clock(clock.port, *bpm);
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
