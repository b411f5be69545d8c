#include "clock/sent_clock.hpp"

#include "tap/tap_terminal.hpp"

namespace bpm {

SentClock::SentClock(std::string_view port)
    : peer_(sequencer_, PortDirection::sending, port),
      events_(sequencer_, false),
      descriptors_(sequencer_.input_descriptors()) {}

void SentClock::set_tempo(double bpm) {
  if (sender_) {
    sender_->set_tempo(bpm);
    return;
  }
  sender_.emplace(sequencer_, bpm);
  due_ = TapTerminal::now() + sender_->schedule();
}

void SentClock::take_turn() {
  while (const std::optional<MidiEvent> event = events_.next()) peer_.check(*event);
  peer_.check_present(sequencer_);
  if (sender_ && due_ && TapTerminal::now() >= *due_) {
    due_ = TapTerminal::now() + sender_->schedule();
  }
}

void SentClock::pause() {
  if (sender_) sender_->pause();
}

void SentClock::resume() {
  if (!sender_) return;
  sender_->resume();
  due_ = TapTerminal::now() + sender_->schedule();
}

void SentClock::stop() {
  if (sender_) sender_->stop();
}

}  // namespace bpm
