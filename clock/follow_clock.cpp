// Following a MIDI clock, the follow clock mode: the sequencer's events and
// the terminal's keys waited for together, the steady reading of the ticks
// shown with its delays and the clock's beats in the live block and
// answered with Enter, or written as a record at each change when no one
// watches.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "block/beat_light.hpp"
#include "block/live_results.hpp"
#include "block/live_terminal.hpp"
#include "clock/clock_beats.hpp"
#include "clock/clock_console.hpp"
#include "clock/clock_modes.hpp"
#include "clock/clock_peer.hpp"
#include "clock/clock_reading.hpp"
#include "clock/clock_records.hpp"
#include "clock/clock_signals.hpp"
#include "clock/clock_source.hpp"
#include "clock/follow_view.hpp"
#include "delays/calculator.hpp"
#include "delays/tap_tempo.hpp"
#include "delays/tempo_result.hpp"
#include "io/byte_streams.hpp"
#include "midi/midi_error.hpp"
#include "midi/midi_events.hpp"
#include "midi/sequencer.hpp"
#include "tap/companion_wait.hpp"
#include "tap/tap_companion.hpp"
#include "tap/tap_keys.hpp"
#include "tap/tap_log.hpp"
#include "terminal/interrupt_request.hpp"

namespace bpm {

namespace {

/// Follows a MIDI clock: the tempo of its ticks, shown with the delays in
/// the live block and answered with Enter, or written as a record at each
/// change when no one watches (or with CSV or JSON). The block's beat light
/// shows the clock's beats, every 24th tick from Start, on the line of the
/// reading. The follower is its console's companion: the clock's events,
/// and the signals held, are taken in every wait and in every write that
/// waits.
class ClockFollower final : public TapCompanion, private HeldSignalsRun {
 public:
  ClockFollower(const CommandLineRequest& request, const Environment& environment, ByteSink& err)
      : result_options_(request.results),
        environment_(environment),
        err_(err),
        answers_(request.engine, request.results),
        answerer_(make_calculator(request.engine, request.results)),
        peer_(sequencer_, PortDirection::receiving, request.clock.port),
        events_(sequencer_, true),
        source_(peer_.peer()),
        reading_(request.tap.tempo_places),
        light_on_(request.tap.beat_light && !terminal_moves_no_cursor(environment)),
        light_(request.tap.beats_per_bar) {
    descriptors_ = sequencer_.input_descriptors();
    descriptors_.push_back(signals_.descriptor());
  }

  /// Returns the exit status: 0 after Enter with an answer (or the records
  /// ended by q), 1 after q without one, or when the records could not be
  /// written, 130 after Ctrl+C.
  int run() {
    if (!peer_.note().empty()) err_.write("bpmdelay: " + peer_.note() + "\n");
    clear_interrupt_request();
    console_.emplace(*this, environment_);
    records_ = result_options_.format != OutputFormat::text || !console_->on_terminal();
    if (records_) {
      records_writer_.emplace(result_options_, out_);
      if (!records_writer_->start()) return cannot_write();
    }
    ClockConsole::Wake wake;
    for (;;) {
      if (records_ && !write_record()) {
        return take_interrupt_request() ? finish(130) : cannot_write();
      }
      if (!draw()) return finish(take_interrupt_request() ? 130 : 1);
      const std::optional<double> wait = seconds_to_stop();
      std::optional<TapTime> deadline = light_.next_change();
      if (wait) {
        const TapTime stops =
            LiveTerminal::now() + std::chrono::milliseconds(static_cast<long>(*wait * 1000) + 1);
        deadline = deadline ? std::min(*deadline, stops) : stops;
      }
      console_->wait(deadline, wake);
      if (take_interrupt_request()) return finish(130);
      for (const TapAction action : wake.actions) {
        switch (action) {
          case TapAction::quit:
            return finish(records_ ? 0 : 1);
          case TapAction::interrupt:
            return finish(130);
          case TapAction::accept:
            if (records_) break;
            if (answered_) return finish_answered();
            hint_ = true;
            break;
          default:
            break;
        }
      }
      if (wake.terminal_gone) return finish(1);
    }
  }

  // The companion's part: the clock's events and the signals, in every wait.
  void tempo_shown(std::optional<double>) override {}
  std::span<const int> descriptors() const override { return descriptors_; }
  std::optional<TapTime> due() const override { return std::nullopt; }
  void take_turn() override {
    signals_.act(*this);
    // The events' times, on the queue's clock, by the two clocks' readings now.
    queue_start_ = LiveTerminal::now() - as_tap_time(events_.now());
    while (const std::optional<MidiEvent> event = events_.next()) take(*event);
    peer_.check_present(sequencer_);
    if (state_ == ClockState::playing && seconds_to_stop().value_or(1) <= 0) {
      state_ = ClockState::stopped;
    }
  }

 private:
  void after_continue() override {
    // The ticks that came while the program was stopped may have been lost.
    reading_.start_over();
  }

  void take(const MidiEvent& event) {
    peer_.check(event);
    const std::optional<PortAddress> followed = source_.followed();
    if (!source_.follows(event)) return;
    if (source_.followed() != followed) {
      reading_.start_over();
      // Another clock's beats, counted from its first tick heard.
      beats_.start();
      light_.restart();
    }
    switch (event.kind) {
      case MidiEvent::Kind::tick:
        if (state_ != ClockState::playing) reading_.start_over();
        state_ = ClockState::playing;
        beats_.tick();
        if (reading_.tick(event.seconds)) show_tempo();
        follow_beats(event.seconds);
        break;
      case MidiEvent::Kind::start:
        beats_.start();
        light_.restart();
        [[fallthrough]];
      case MidiEvent::Kind::resume:
        // After a pause the next tick is no step of the ticks before.
        reading_.start_over();
        state_ = ClockState::playing;
        break;
      case MidiEvent::Kind::stop:
        state_ = ClockState::stopped;
        break;
      default:
        break;
    }
  }

  /// The beat light follows the beats of the ticks counted, placed by the
  /// reading's line (by the latest tick itself until the line has ticks
  /// enough), a beat as long as the reading's last.
  void follow_beats(double arrived) {
    if (!light_on_) return;
    if (const std::optional<double> beat = reading_.beat_seconds()) beat_seconds_ = *beat;
    if (!beat_seconds_) return;
    const double latest = reading_.fitted_last_tick().value_or(arrived);
    if (const std::optional<BeatLine> line =
            beats_.line(queue_start_ + as_tap_time(latest), *beat_seconds_)) {
      light_.follow(*line);
    }
  }

  /// The light as it shows now: while the clock plays at a tempo shown.
  std::string light_text() {
    if (!light_on_ || state_ != ClockState::playing || !answered_) {
      light_.stop();
      return {};
    }
    const std::optional<BeatLightState> state = light_.show(LiveTerminal::now());
    return state ? light_.text(*state) : std::string();
  }

  /// How long until the clock counts as stopped: a beat after its last tick.
  std::optional<double> seconds_to_stop() {
    const std::optional<double> beat = reading_.beat_seconds();
    const std::optional<double> last = reading_.last_tick();
    if (state_ != ClockState::playing || !beat || !last) return std::nullopt;
    return *last + *beat - events_.now();
  }

  void show_tempo() {
    tempo_ = *reading_.shown();
    hint_ = false;
    answered_ = answers_.calculate(tempo_);
  }

  /// The record of the tempo shown and the clock's state, when either
  /// changed since the last; false when it could not be written.
  bool write_record() {
    const bool playing = state_ == ClockState::playing;
    const bool tempo_changed = tempo_ != recorded_tempo_;
    const bool state_changed = records_writer_->say_state() && playing != recorded_playing_;
    if (tempo_.empty() || (!tempo_changed && !state_changed)) return true;
    recorded_tempo_ = tempo_;
    recorded_playing_ = playing;
    if (!answered_ || !answerer_->calculate(tempo_, answer_).accepted()) return true;
    return records_writer_->write(answer_, playing);
  }

  bool draw() {
    if (records_ || !console_->on_terminal()) return true;
    const std::span<const std::string> answer_lines =
        answered_ ? answers_.text_lines() : std::span<const std::string>();
    std::string also;
    if (source_.clocks() > 1) {
      const PortAddress followed = *source_.followed();
      also = std::to_string(source_.clocks()) + " clocks connected, following " +
             address_text(followed) + " (" + sequencer_.client_name(followed.client) + ")";
    }
    follow_view(peer_.where(), light_text(), tempo_, answered_, state_, hint_, also, answer_lines,
                lines_);
    return console_->show(lines_);
  }

  int finish(int status) {
    console_->erase();
    if (const std::optional<int> signal = signals_.ended_by()) return 128 + *signal;
    return status;
  }

  int finish_answered() {
    finish(0);
    if (answers_.write(out_)) return 0;
    return cannot_write();
  }

  int cannot_write() {
    // A reader gone raised SIGPIPE, which the write's failure reports.
    ClockSignals::discard(SIGPIPE);
    if (console_) console_->erase();
    err_.write("bpmdelay: cannot write the results to standard output\n");
    return 1;
  }

  const ResultOptions& result_options_;
  const Environment& environment_;
  ByteSink& err_;
  LiveResults answers_;
  std::unique_ptr<Calculator> answerer_;
  TempoResult answer_;
  Sequencer sequencer_;
  ClockPeer peer_;
  MidiEvents events_;
  ClockSignals signals_;
  std::vector<int> descriptors_;
  /// The results go to standard output's descriptor with the follower's
  /// turns in each wait for room, so that a reader that takes nothing holds
  /// up neither the clock nor a signal.
  CompanionWait out_wait_{*this};
  DescriptorSink out_{STDOUT_FILENO, &out_wait_};
  std::optional<ClockConsole> console_;
  bool records_ = false;
  std::optional<ClockRecords> records_writer_;
  std::string recorded_tempo_;
  bool recorded_playing_ = false;
  ClockSource source_;
  ClockReading reading_;
  ClockState state_ = ClockState::waiting;
  bool light_on_;
  BeatLight light_;
  ClockBeats beats_;
  /// A beat's seconds by the reading's last estimate.
  std::optional<double> beat_seconds_;
  /// The queue's start on the monotonic clock.
  TapTime queue_start_{};
  std::string tempo_;
  bool answered_ = false;
  bool hint_ = false;
  std::vector<std::string> lines_;
};

}  // namespace

int run_follow_clock(const CommandLineRequest& request, const Streams& streams,
                     const Environment& environment) {
  try {
    return ClockFollower(request, environment, streams.err).run();
  } catch (const MidiError& failure) {
    return reported(failure, streams.err);
  }
}

}  // namespace bpm
