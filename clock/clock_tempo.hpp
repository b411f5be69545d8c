// The tempo of a followed MIDI clock from the times its ticks arrive.
#pragma once

#include <cstddef>
#include <deque>
#include <optional>

namespace bpm {

/// The tempo of a MIDI clock from the times its ticks arrive, 24 a quarter
/// note: the least-squares slope of the latest two beats of ticks. A change
/// of tempo starts the window again, so that the new tempo shows within a
/// beat instead of after a mix of two.
class ClockTempo {
 public:
  static constexpr int kTicksPerBeat = 24;

  /// A tick that arrived at `seconds`.
  void tick(double seconds);
  /// Forgets the ticks: the next one starts the count (Start, Stop, a pause).
  void start_over() { times_.clear(); }
  /// Beats per minute; none before the window holds enough ticks.
  std::optional<double> bpm() const;
  /// The seconds a beat lasts at the tempo of the window; none as bpm().
  std::optional<double> beat_seconds() const;
  /// The time of the latest tick; none before the first.
  std::optional<double> last_tick() const;

 private:
  /// The ticks of the window, oldest first.
  std::deque<double> times_;
};

}  // namespace bpm
