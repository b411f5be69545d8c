// The tempo of a MIDI clock from its ticks: the fit over the window, and the
// window started again at a change of tempo.
#include "clock/clock_tempo.hpp"

#include <cmath>
#include <vector>

#include "delays/tempo_fit.hpp"

namespace bpm {

namespace {

/// The window: two beats of ticks.
constexpr std::size_t kWindow = 2 * ClockTempo::kTicksPerBeat;
/// A tempo needs a quarter of a beat of ticks before it is shown.
constexpr std::size_t kLeastTicks = ClockTempo::kTicksPerBeat / 4 + 1;
/// The latest ticks that tell a change of tempo: when their mean interval
/// is off the window's by more than the tolerance, the window starts again
/// with them.
constexpr std::size_t kChangeTicks = 6;
constexpr double kChangeTolerance = 0.02;

std::optional<EventFit> fit(const std::deque<double>& times) {
  const std::vector<double> window(times.begin(), times.end());
  return fit_event_times(window);
}

}  // namespace

void ClockTempo::tick(double seconds) {
  times_.push_back(seconds);
  if (times_.size() > kWindow) times_.pop_front();
  if (times_.size() < 2 * kChangeTicks + 1) return;
  const std::size_t older = times_.size() - kChangeTicks - 1;
  const std::optional<EventFit> before = fit(
      std::deque<double>(times_.begin(), times_.begin() + static_cast<std::ptrdiff_t>(older) + 1));
  const double latest = (times_.back() - times_[older]) / kChangeTicks;
  if (before && before->seconds_per_event > 0 &&
      std::abs(latest / before->seconds_per_event - 1) > kChangeTolerance) {
    times_.erase(times_.begin(), times_.begin() + static_cast<std::ptrdiff_t>(older));
  }
}

std::optional<double> ClockTempo::beat_seconds() const {
  if (times_.size() < kLeastTicks) return std::nullopt;
  const std::optional<EventFit> window = fit(times_);
  if (!window || !(window->seconds_per_event > 0)) return std::nullopt;
  return window->seconds_per_event * kTicksPerBeat;
}

std::optional<double> ClockTempo::bpm() const {
  const std::optional<double> beat = beat_seconds();
  if (!beat) return std::nullopt;
  return 60 / *beat;
}

std::optional<double> ClockTempo::last_tick() const {
  if (times_.empty()) return std::nullopt;
  return times_.back();
}

}  // namespace bpm
