// The companion of a MIDI mode's taps or line: the held signals first in
// each turn, then the pedal's taps and the clock sent.
#include "clock/midi_companion.hpp"

namespace bpm {

MidiCompanion::MidiCompanion(ClockSignals& signals, SentClock* clock, PedalTaps* pedal)
    : signals_(signals), clock_(clock), pedal_(pedal) {
  if (clock_ != nullptr) {
    descriptors_.insert(descriptors_.end(), clock_->descriptors().begin(),
                        clock_->descriptors().end());
  }
  if (pedal_ != nullptr) {
    descriptors_.insert(descriptors_.end(), pedal_->descriptors().begin(),
                        pedal_->descriptors().end());
  }
  descriptors_.push_back(signals_.descriptor());
}

void MidiCompanion::tempo_shown(std::optional<double> bpm) {
  if (clock_ != nullptr && bpm) clock_->set_tempo(*bpm);
}

std::optional<TapTime> MidiCompanion::due() const {
  return clock_ != nullptr ? clock_->due() : std::nullopt;
}

void MidiCompanion::take_turn() {
  signals_.act(*this);
  if (pedal_ != nullptr) pedal_->take_turn();
  if (clock_ != nullptr) clock_->take_turn();
}

void MidiCompanion::add_taps(std::vector<TimedKey>& keys) {
  if (pedal_ != nullptr) pedal_->add_taps(keys);
}

void MidiCompanion::before_suspend() {
  if (clock_ != nullptr) clock_->pause();
}

void MidiCompanion::after_continue() {
  if (clock_ != nullptr) clock_->resume();
}

void MidiCompanion::before_end() {
  if (clock_ != nullptr) clock_->stop();
}

}  // namespace bpm
