// Following a MIDI clock, the follow clock mode: the sequencer's events and
// the terminal's keys waited for together, the tempo of the ticks shown with
// its delays in the live block and answered with Enter, or written as a
// record at each change when no one watches.
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "block/live_block.hpp"
#include "block/live_results.hpp"
#include "block/live_terminal.hpp"
#include "clock/clock_modes.hpp"
#include "clock/clock_peer.hpp"
#include "clock/clock_signals.hpp"
#include "clock/clock_tempo.hpp"
#include "clock/follow_view.hpp"
#include "delays/calculator.hpp"
#include "delays/result_writers.hpp"
#include "delays/tap_tempo.hpp"
#include "delays/tempo_result.hpp"
#include "io/byte_streams.hpp"
#include "io/output_buffer.hpp"
#include "midi/midi_error.hpp"
#include "midi/midi_events.hpp"
#include "midi/sequencer.hpp"

namespace bpm {

namespace {

/// Follows a MIDI clock: the tempo of its ticks, shown with the delays in
/// the live block and answered with Enter, or written as a record at each
/// change when no one watches (or with CSV or JSON).
class ClockFollower {
 public:
  ClockFollower(const CommandLineRequest& request, ByteSink& out, ByteSink& err)
      : result_options_(request.results),
        tap_options_(request.tap),
        out_(out),
        err_(err),
        answers_(request.engine, request.results),
        answerer_(make_calculator(request.engine, request.results)),
        peer_(sequencer_, PortDirection::receiving, request.clock.port),
        events_(sequencer_, true) {}

  /// Returns the exit status: 0 after Enter with an answer (or the records
  /// ended by q), 1 after q without one, 130 after Ctrl+C.
  int run() {
    std::string failure;
    terminal_ = LiveTerminal::open(LiveBlock::kLeave, failure);
    records_ = result_options_.format != OutputFormat::text ||
               (!terminal_ && isatty(STDOUT_FILENO) != 1) || !terminal_;
    if (records_) {
      results_ = std::make_unique<OutputBuffer>(out_);
      writer_ = std::make_unique<ResultWriter>(result_options_, *results_);
      writer_->start();
      results_->flush();
    }
    std::vector<int> descriptors = sequencer_.input_descriptors();
    descriptors.push_back(signals_.descriptor());
    draw();
    for (;;) {
      const std::optional<double> wait = seconds_to_stop();
      const TapTime deadline =
          LiveTerminal::now() +
          std::chrono::milliseconds(wait ? static_cast<long>(*wait * 1000) + 1 : 1000);
      LiveInput input;
      if (terminal_) {
        input = terminal_->await_input(deadline, descriptors);
      } else {
        wait_without_terminal(descriptors, deadline);
      }
      if (const std::optional<int> signal = signals_.take()) {
        if (*signal == SIGINT) return finish(130);
        finish(1);
        ClockSignals::end_by(*signal);
        return 128 + *signal;
      }
      while (const std::optional<MidiEvent> event = events_.next()) take(*event);
      peer_.check_present(sequencer_);
      if (state_ == ClockState::playing && seconds_to_stop().value_or(1) <= 0) {
        state_ = ClockState::stopped;
      }
      if (input.ended) return finish(1);
      for (const std::uint8_t byte : input.bytes) {
        if (byte == 'q' || byte == 'Q' || byte == 0x04) return finish(records_ ? 0 : 1);
        if ((byte == '\r' || byte == '\n') && !records_) {
          if (answered_) return finish_answered();
          hint_ = true;
        }
      }
      if (!draw()) return finish(1);
    }
  }

 private:
  void take(const MidiEvent& event) {
    peer_.check(event);
    switch (event.kind) {
      case MidiEvent::Kind::tick:
        if (state_ != ClockState::playing) clock_.start_over();
        state_ = ClockState::playing;
        clock_.tick(event.seconds);
        show_tempo();
        break;
      case MidiEvent::Kind::start:
        clock_.start_over();
        state_ = ClockState::playing;
        break;
      case MidiEvent::Kind::resume:
        state_ = ClockState::playing;
        break;
      case MidiEvent::Kind::stop:
        state_ = ClockState::stopped;
        break;
      default:
        break;
    }
  }

  /// How long until the clock counts as stopped: a beat after its last tick.
  std::optional<double> seconds_to_stop() {
    const std::optional<double> beat = clock_.beat_seconds();
    const std::optional<double> last = clock_.last_tick();
    if (state_ != ClockState::playing || !beat || !last) return std::nullopt;
    return *last + *beat - events_.now();
  }

  void show_tempo() {
    const std::optional<double> bpm = clock_.bpm();
    const std::optional<std::string> text =
        bpm ? tempo_text(*bpm, tap_options_.tempo_places) : std::nullopt;
    if (!text || *text == tempo_) return;
    tempo_ = *text;
    hint_ = false;
    answered_ = answers_.calculate(tempo_);
    if (records_ && answered_ && answerer_->calculate(tempo_, answer_).accepted()) {
      writer_->write(answer_);
      results_->flush();
    }
  }

  void wait_without_terminal(const std::vector<int>& descriptors, TapTime deadline) {
    std::vector<pollfd> polls;
    for (const int fd : descriptors) polls.push_back({fd, POLLIN, 0});
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - LiveTerminal::now());
    poll(polls.data(), polls.size(), static_cast<int>(std::max<long long>(left.count(), 0)));
  }

  bool draw() {
    if (records_ || !terminal_) return true;
    const std::span<const std::string> answer_lines =
        answered_ ? answers_.text_lines() : std::span<const std::string>();
    follow_view(peer_.where(), tempo_, answered_, state_, hint_, answer_lines, lines_);
    const std::string_view bytes = block_.update(lines_, terminal_->size());
    if (bytes.empty()) return true;
    terminal_->note_drawn(true);
    return terminal_->write(bytes);
  }

  int finish(int status) {
    if (terminal_) {
      terminal_->write(block_.erase());
      terminal_->note_drawn(false);
    }
    terminal_.reset();
    return status;
  }

  int finish_answered() {
    finish(0);
    if (answers_.write(out_)) return 0;
    err_.write("bpmdelay: cannot write the results to standard output\n");
    return 1;
  }

  const ResultOptions& result_options_;
  const TapOptions& tap_options_;
  ByteSink& out_;
  ByteSink& err_;
  LiveResults answers_;
  std::unique_ptr<Calculator> answerer_;
  TempoResult answer_;
  Sequencer sequencer_;
  ClockPeer peer_;
  MidiEvents events_;
  ClockSignals signals_;
  std::unique_ptr<LiveTerminal> terminal_;
  bool records_ = false;
  std::unique_ptr<OutputBuffer> results_;
  std::unique_ptr<ResultWriter> writer_;
  ClockTempo clock_;
  ClockState state_ = ClockState::waiting;
  std::string tempo_;
  bool answered_ = false;
  bool hint_ = false;
  LiveBlock block_;
  std::vector<std::string> lines_;
};

}  // namespace

int run_follow_clock(const CommandLineRequest& request, const Streams& streams,
                     const Environment&) {
  try {
    return ClockFollower(request, streams.out, streams.err).run();
  } catch (const MidiError& failure) {
    return reported(failure, streams.err);
  }
}

}  // namespace bpm
