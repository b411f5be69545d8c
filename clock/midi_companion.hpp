// What runs beside the taps, or beside the sender's line: the MIDI clock
// sent at the tempo shown, the taps of a MIDI pedal, and the signals held
// back while they run.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "clock/clock_signals.hpp"
#include "clock/pedal_taps.hpp"
#include "clock/sent_clock.hpp"
#include "tap/tap_companion.hpp"

namespace bpm {

/// The clock (when one is sent) follows every tempo shown and keeps the last
/// while none is; the pedal's taps (when there is one) join the keys'. In
/// each turn the signals come first: SIGINT requests a break, SIGTSTP sends
/// Stop, suspends the program and sends Continue once it goes on, and any
/// other signal that ends the program sends Stop and ends it by the signal.
class MidiCompanion final : public TapCompanion, private HeldSignalsRun {
 public:
  MidiCompanion(ClockSignals& signals, SentClock* clock, PedalTaps* pedal);

  void tempo_shown(std::optional<double> bpm) override;
  std::span<const int> descriptors() const override { return descriptors_; }
  std::optional<TapTime> due() const override;
  void take_turn() override;
  void add_taps(std::vector<TimedKey>& keys) override;

 private:
  void before_suspend() override;
  void after_continue() override;
  void before_end() override;

  ClockSignals& signals_;
  SentClock* clock_;
  PedalTaps* pedal_;
  std::vector<int> descriptors_;
};

}  // namespace bpm
