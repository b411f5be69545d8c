// The steady rate that best explains a run of events: taps or clock ticks.
#pragma once

#include <cstddef>
#include <optional>
#include <span>

namespace bpm {

/// The steady rate that best explains a run of events.
struct EventFit {
  /// Least-squares slope of time against event index: seconds per event.
  double seconds_per_event;
  /// The slope's standard error, from the residuals; 0 when fewer than 3
  /// events.
  double slope_standard_error;
  /// How many event times the fit used.
  std::size_t events;
};

/// Least-squares fit of event times (seconds, increasing) against their
/// index 0..n-1. Needs at least two times; nullopt otherwise. Unlike the
/// span from the first event to the last, every event moves the slope, so
/// jitter on each one weighs less.
std::optional<EventFit> fit_event_times(std::span<const double> times);

}  // namespace bpm
