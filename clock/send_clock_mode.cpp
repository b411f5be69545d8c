#include "clock/clock_modes.hpp"

#include <charconv>
#include <chrono>
#include <optional>
#include <vector>

#include "clock/clock_peer.hpp"
#include "clock/clock_signals.hpp"
#include "clock/follow_clock.cpp"
#include "clock/send_clock.hpp"
#include "delays/tempo_message.hpp"
#include "delays/tempo_reading.hpp"
#include "delays/tempo_result.hpp"
#include "midi/clock_sender.hpp"
#include "midi/midi_error.hpp"
#include "midi/midi_events.hpp"
#include "numbers/arithmetic_state.hpp"
#include "terminal/interrupt_request.hpp"
#include "io/shown_text.hpp"
#include "tap/tap_companion.hpp"
#include "tap/tap_session.cpp"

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
      due_ = TapTerminal::now() + sender_->schedule();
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
    if (sender_ && due_ && TapTerminal::now() >= *due_) {
      due_ = TapTerminal::now() + sender_->schedule();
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

int list_ports(ByteSink& out, ByteSink& err, bool utf8_locale) {
  // The names are other programs' text: made safe to show.
  const auto shown = [utf8_locale](const std::string& name) {
    return std::string(ShownText(name, utf8_locale).view());
  };
  Sequencer sequencer;
  std::string text;
  for (const PortListing& port : sequencer.ports()) {
    std::string what = port.takes_input ? "send" : "";
    if (port.gives_output) what += what.empty() ? "follow" : ", follow";
    const std::string address = address_text(port.address);
    text += address + std::string(address.size() < 8 ? 8 - address.size() : 1, ' ') +
            shown(port.client_name) + ": " + shown(port.port_name) + " (" + what + ")\n";
  }
  if (out.write(text)) return 0;
  err.write("bpmdelay: cannot write the results to standard output\n");
  return 1;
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
      return list_ports(out, err, utf8_locale);
    case Task::follow:
      return ClockFollower<E>(result_options, tap_options, clock, out, err).run();
    case Task::send_tapped: {
      Sequencer sequencer;
      const ClockPeer peer(sequencer, PortDirection::sending, clock.port);
      ClockSignals signals;
      TappedClock tapped(sequencer, peer, signals);
      return run_tap_mode<E>(result_options, tap_options, out, err, utf8_locale, &tapped);
    }
    case Task::send:
      break;
  }
  const std::optional<double> bpm = stored_tempo<E>(result_options, clock.tempo, err, utf8_locale);
  if (!bpm) return 1;
  return send_clock(clock.port, *bpm);
}

}  // namespace

int run_clock_mode(const ResultOptions& result_options, const TapOptions& tap_options,
                   const ClockOptions& clock_options, ByteSink& out, ByteSink& err,
                   bool utf8_locale, EngineKind engine) {
  try {
    return on_engine(engine, [&]<class E>(E) {
      return run<E>(result_options, tap_options, clock_options, out, err, utf8_locale);
    });
  } catch (const MidiError& failure) {
    // Its text from outside is made safe where the message is made.
    err.write("bpmdelay: " + std::string(failure.what()) + "\n");
    return 1;
  }
}

}  // namespace bpm
