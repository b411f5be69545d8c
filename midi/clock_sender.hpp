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
/// The clock never sends more than one tick in the time of one: after a
/// stall of the program longer than the ticks scheduled ahead (a stop it
/// could not see coming, a machine under load), the ticks whose time has
/// passed are dropped and the clock goes on from the queue's next tick.
class ClockSender {
 public:
  /// MIDI clock's ticks to a quarter note, the queue's resolution too.
  static constexpr int kTicksPerQuarter = 24;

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
  /// As stop, before the program is suspended, for `resume` to go on.
  void pause();
  /// Sends Continue, then the clock from the queue's next tick on.
  void resume();

  /// Paused: no tick goes out until `resume`.
  bool paused() const { return paused_ || stopped_; }
  /// The queue's ticks that went out as no clock tick since Start: those of
  /// a pause, and those dropped after a stall. The clock's tick n (Start's
  /// being 0) goes out at the queue's tick n + skipped().
  unsigned skipped() const { return skipped_; }
  /// The seconds a tick of the queue lasts at the clock's tempo.
  double tick_seconds() const;

 private:
  /// The queue's tick now.
  unsigned current_tick();
  /// Takes back what is scheduled and not yet sent.
  void take_back();
  /// Sends an event of `type` at once; `what` says what failed.
  void send_now(unsigned char type, const char* what);

  Sequencer& sequencer_;
  double bpm_;
  /// The queue's tick of the next clock tick to schedule.
  unsigned next_tick_ = 0;
  bool stopped_ = false;
  bool paused_ = false;
  unsigned skipped_ = 0;
  /// The queue's tick of the first clock tick a pause kept from going out.
  unsigned unsent_from_ = 0;
};

/// The queue's tempo for `bpm`: microseconds per quarter note.
unsigned microseconds_per_quarter(double bpm);

}  // namespace bpm
