// The least-squares curves through taps numbered by beats: the straight line
// of a steady tempo, and the parabola of a tempo that speeds up or slows down.
#pragma once

#include <cstddef>
#include <optional>
#include <span>

namespace bpm {

/// A tap's place in its count: the beat it falls on and its time.
struct NumberedTap {
  /// The beat's number: the count's first tap is 0, a missed tap skips one.
  double beat;
  /// Seconds, from any fixed moment near the count.
  double seconds;
};

/// The tempo a fit gives at the newest tap, and where it puts that tap.
struct BeatFit {
  /// Seconds per beat at the newest tap: the slope there.
  double seconds_per_beat;
  /// That slope's standard error, from the residuals; 0 without a residual
  /// to judge by (two taps on a line, three on a parabola).
  double standard_error;
  /// The time the fit gives the newest tap's beat, in seconds.
  double newest_seconds;
  /// How far the taps lie off the fit: the residuals' standard deviation in
  /// seconds; 0 without a residual to judge by.
  double jitter;
  /// How many taps the fit used.
  std::size_t taps;
};

/// The line of least squares through the taps, their times against their
/// beats: every tap moves it, so jitter on each one weighs less than on the
/// first and last alone. Needs two taps on different beats.
std::optional<BeatFit> fit_beat_line(std::span<const NumberedTap> taps);

/// The parabola of least squares through the taps, and whether it bends.
struct BeatCurve {
  /// The parabola at the newest tap.
  BeatFit at_newest;
  /// The bend's size against its standard error (its t statistic): how far
  /// it stands out from the jitter of the taps; infinite for taps exactly on
  /// a bent parabola.
  double bend_significance;
  /// How much the seconds per beat change from the first tap to the newest.
  double beat_change;
};

/// Needs four taps on at least three beats.
std::optional<BeatCurve> fit_beat_curve(std::span<const NumberedTap> taps);

}  // namespace bpm
