// The clock sent: made at its first tempo, scheduled in its turns, paused
// around a suspend, and the beats it sends on the monotonic clock.
#include "clock/sent_clock.hpp"

#include "block/live_terminal.hpp"

namespace bpm {

SentClock::SentClock(std::string_view port)
    : peer_(sequencer_, PortDirection::sending, port),
      events_(sequencer_, false),
      descriptors_(sequencer_.input_descriptors()) {}

void SentClock::set_tempo(double bpm) {
  if (sender_) {
    one_tempo_ = one_tempo_ && bpm == first_bpm_;
    sender_->set_tempo(bpm);
    return;
  }
  first_bpm_ = bpm;
  sender_.emplace(sequencer_, bpm);
  due_ = LiveTerminal::now() + sender_->schedule();
}

void SentClock::take_turn() {
  while (const std::optional<MidiEvent> event = events_.next()) peer_.check(*event);
  peer_.check_present(sequencer_);
  if (sender_ && due_ && LiveTerminal::now() >= *due_) {
    due_ = LiveTerminal::now() + sender_->schedule();
  }
}

void SentClock::pause() {
  if (sender_) sender_->pause();
}

void SentClock::resume() {
  if (!sender_) return;
  sender_->resume();
  due_ = LiveTerminal::now() + sender_->schedule();
}

void SentClock::stop() {
  if (sender_) sender_->stop();
}

std::optional<BeatLine> SentClock::beats() {
  if (!sender_ || sender_->paused() || !one_tempo_) return std::nullopt;
  // The queue's clock began with the clock's Start and has kept its tempo:
  // its tick n came n ticks' time after it. On the monotonic clock, by the
  // two clocks' readings now.
  const double tick = sender_->tick_seconds();
  const TapTime start = LiveTerminal::now() - as_tap_time(events_.now());
  return BeatLine{0, start + as_tap_time(sender_->skipped() * tick),
                  tick * ClockSender::kTicksPerQuarter};
}

}  // namespace bpm
