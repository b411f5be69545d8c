// The tapped clock's turns: the signals held, the peer watched, the ticks
// scheduled ahead.
#include "clock/tapped_clock.hpp"

#include "block/live_terminal.hpp"
#include "terminal/interrupt_request.hpp"

namespace bpm {

TappedClock::TappedClock(Sequencer& sequencer, const ClockPeer& peer, ClockSignals& signals)
    : sequencer_(sequencer), peer_(peer), signals_(signals), events_(sequencer, false) {
  descriptors_ = sequencer.input_descriptors();
  // The signals' descriptor joins the sequencer's, so a loop waiting on descriptors() wakes for a
  // held signal as well as for MIDI input.
  descriptors_.push_back(signals.descriptor());
}

void TappedClock::tempo_shown(std::optional<double> bpm) {
  if (!bpm) return;  // the clock keeps the last tempo
  if (!sender_) {
    sender_.emplace(sequencer_, *bpm);
    due_ = LiveTerminal::now() + sender_->schedule();
  } else {
    // Leaves due_ alone, so a new tempo does not bring the next schedule() forward.
    sender_->set_tempo(*bpm);
  }
}

void TappedClock::take_turn() {
  if (const std::optional<int> signal = signals_.take()) {
    if (*signal == SIGINT) {
      request_interrupt();
    } else {
      // The sender goes before end_by(): a process ended by a signal runs no destructors, so its
      // cleanup would otherwise be lost.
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

}  // namespace bpm
