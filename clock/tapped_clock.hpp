// The MIDI clock that follows the taps: started at the first tempo shown,
// changed with every new one, stopped when the taps end.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "clock/clock_peer.hpp"
#include "clock/clock_signals.hpp"
#include "midi/clock_sender.hpp"
#include "midi/midi_events.hpp"
#include "midi/sequencer.hpp"
#include "tap/tap_companion.hpp"

namespace bpm {

/// The MIDI clock that follows the taps: started at the first tempo shown,
/// changed with every new one, stopped when the taps end.
class TappedClock final : public TapCompanion {
 public:
  TappedClock(Sequencer& sequencer, const ClockPeer& peer, ClockSignals& signals);

  void tempo_shown(std::optional<double> bpm) override;
  std::span<const int> descriptors() const override { return descriptors_; }
  std::optional<TapTime> due() const override { return due_; }
  void take_turn() override;

 private:
  Sequencer& sequencer_;
  const ClockPeer& peer_;
  ClockSignals& signals_;
  MidiEvents events_;
  std::optional<ClockSender> sender_;
  std::optional<TapTime> due_;
  std::vector<int> descriptors_;
};

}  // namespace bpm
