#include "clock/clock_mode.hpp"

#include <charconv>
#include <chrono>
#include <optional>
#include <vector>

#include "clock/clock_peer.hpp"
#include "clock/clock_signals.hpp"
#include "clock/follow_clock.hpp"
#include "clock/send_clock.hpp"
#include "command_line/shown_text.hpp"
#include "command_line/tap_companion.hpp"
#include "command_line/tap_mode.hpp"
#include "command_line/tempo_answer.hpp"
#include "lifecycle/run_time_state.hpp"
#include "lifecycle/settings.hpp"
#include "midi/clock_sender.hpp"
#include "midi/midi_error.hpp"
#include "midi/midi_events.hpp"
#include "numbers/arithmetic_mode.hpp"
#include "platform/break_request.hpp"
#include "script/text_constants.hpp"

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
        request_break();
      } else {
        sender_.reset();
        ClockSignals::end_by(*signal);
      }
    }
    while (const std::optional<MidiEvent> event = events_.next()) peer_.check(*event);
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

int list_ports(const AnswerStreams& streams) {
  Sequencer sequencer;
  std::string text;
  for (const PortListing& port : sequencer.ports()) {
    std::string what = port.takes_input ? "send" : "";
    if (port.gives_output) what += what.empty() ? "follow" : ", follow";
    const std::string address = address_text(port.address);
    text += address + std::string(address.size() < 8 ? 8 - address.size() : 1, ' ') +
            port.client_name + ": " + port.port_name + " (" + what + ")\n";
  }
  if (streams.out.write(text)) return 0;
  streams.err.write("bpmdelay: cannot write the results to standard output\n");
  return 1;
}

/// The tempo of the command line as its stored value, answered as the
/// command line reads it; none, after the message, when it is rejected.
template <ArithmeticEngine E>
std::optional<double> stored_tempo(const CommandLineRequest& request,
                                   const AnswerStreams& streams) {
  const std::string_view typed = request.operands.front().text;
  TempoAnswer answer;
  if (typed.size() > 255 || !TempoAnswerer<E>(request.answers).answer(typed, answer)) {
    streams.err.write("bpmdelay: " + std::string(ShownText(typed, streams.utf8_locale).view()) +
                      ": " +
                      std::string(typed.size() > 255 ? "the tempo is longer than 255 characters"
                                                     : text_of(TEXT_RANGE_ERROR)) +
                      "\n");
    return std::nullopt;
  }
  std::string_view printed(answer.tempo.characters.data(), answer.tempo.length);
  while (!printed.empty() && printed.front() == ' ') printed.remove_prefix(1);
  double bpm = 0;
  std::from_chars(printed.data(), printed.data() + printed.size(), bpm);
  return bpm;
}

template <ArithmeticEngine E>
int run(const CommandLineRequest& request, const AnswerStreams& streams) {
  using Kind = CommandLineRequest::Kind;
  if (request.kind == Kind::list_ports) return list_ports(streams);
  if (request.kind == Kind::follow_clock) return ClockFollower<E>(request, streams).run();
  if (request.kind == Kind::tap) {
    Sequencer sequencer;
    const ClockPeer peer(sequencer, PortDirection::sending, request.midi.send_port);
    ClockSignals signals;
    TappedClock clock(sequencer, peer, signals);
    return run_tap_mode<E>(request, streams, &clock);
  }
  const std::optional<double> bpm = stored_tempo<E>(request, streams);
  if (!bpm) return 1;
  return send_clock(request, streams, *bpm);
}

}  // namespace

int run_clock_mode(const CommandLineRequest& request, const AnswerStreams& streams) {
  reset_run_time_state();
  try {
    return on_selected_engine([&]<class E>(E) { return run<E>(request, streams); });
  } catch (const MidiError& failure) {
    streams.err.write("bpmdelay: " + std::string(failure.what()) + "\n");
    return 1;
  }
}

}  // namespace bpm
