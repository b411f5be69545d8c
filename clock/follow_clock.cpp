// The clock follower: the sequencer's events and the terminal's keys waited
// for together, the tempo of the ticks shown, answered or recorded.
#include "clock/follow_clock.hpp"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>

namespace bpm {

ClockFollower::ClockFollower(const CommandLineRequest& request, ByteSink& out, ByteSink& err)
    : result_options_(request.results),
      tap_options_(request.tap),
      out_(out),
      err_(err),
      answers_(request.engine, request.results),
      answerer_(make_calculator(request.engine, request.results)),
      peer_(sequencer_, PortDirection::receiving, request.clock.port),
      events_(sequencer_, true) {}

int ClockFollower::run() {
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

void ClockFollower::take(const MidiEvent& event) {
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

std::optional<double> ClockFollower::seconds_to_stop() {
  const std::optional<double> beat = clock_.beat_seconds();
  const std::optional<double> last = clock_.last_tick();
  if (state_ != ClockState::playing || !beat || !last) return std::nullopt;
  return *last + *beat - events_.now();
}

void ClockFollower::show_tempo() {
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

void ClockFollower::wait_without_terminal(const std::vector<int>& descriptors, TapTime deadline) {
  std::vector<pollfd> polls;
  for (const int fd : descriptors) polls.push_back({fd, POLLIN, 0});
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - LiveTerminal::now());
  poll(polls.data(), polls.size(), static_cast<int>(std::max<long long>(left.count(), 0)));
}

bool ClockFollower::draw() {
  if (records_ || !terminal_) return true;
  const std::span<const std::string> answer_lines =
      answered_ ? answers_.text_lines() : std::span<const std::string>();
  follow_view(peer_.where(), tempo_, answered_, state_, hint_, answer_lines, lines_);
  const std::string_view bytes = block_.update(lines_, terminal_->size());
  if (bytes.empty()) return true;
  terminal_->note_drawn(true);
  return terminal_->write(bytes);
}

int ClockFollower::finish(int status) {
  if (terminal_) {
    terminal_->write(block_.erase());
    terminal_->note_drawn(false);
  }
  terminal_.reset();
  return status;
}

int ClockFollower::finish_answered() {
  finish(0);
  if (answers_.write(out_)) return 0;
  err_.write("bpmdelay: cannot write the results to standard output\n");
  return 1;
}

}  // namespace bpm
