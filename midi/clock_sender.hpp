// MIDI clock sent from the program's port, scheduled on the sequencer's
// queue.
#pragma once

#include <chrono>

#include "midi/sequencer.hpp"

namespace bpm {

/// MIDI clock from the program's port: Start, then 24 clock ticks a quarter
/// note, scheduled ahead on the sequencer's queue so that the kernel's timer
/// places each one, and Stop at the end. The queue's tempo is the clock's:
/// a new tempo changes the rate from the next tick, with no burst and no gap.
class ClockSender {
 public:
  /// Sends Start and the first tick now, the next ticks at `bpm`.
  ClockSender(Sequencer& sequencer, double bpm);
  /// Sends Stop unless `stop` did.
  ~ClockSender();
  ClockSender(const ClockSender&) = delete;
  ClockSender& operator=(const ClockSender&) = delete;

  /// The ticks from the next one on come at `bpm`.
  void set_tempo(double bpm);
  /// Schedules the ticks of the time ahead; returns how soon it is to be
  /// called again.
  std::chrono::milliseconds schedule();
  /// Takes back the ticks not yet sent and sends Stop.
  void stop();

 private:
  /// The queue's tick now.
  unsigned current_tick();

  Sequencer& sequencer_;
  double bpm_;
  /// The queue's tick of the next clock tick to schedule.
  unsigned next_tick_ = 0;
  bool stopped_ = false;
};

/// The queue's tempo for `bpm`: microseconds per quarter note.
unsigned microseconds_per_quarter(double bpm);

}  // namespace bpm
