// The least-squares line and parabola of tap times against beat numbers,
// worked out on orthogonal polynomials of the centred beats, so that large
// beat numbers and clock readings keep the digits of the jitter.
#include "delays/beat_fit.hpp"

#include <cmath>
#include <limits>

namespace bpm {

namespace {

/// The sums both fits start from: the means, and the centred beats' powers.
struct CentredTaps {
  double mean_beat = 0;
  double mean_seconds = 0;
  /// Sums of x^2 and x^3, x the beat less the mean beat.
  double x2 = 0;
  double x3 = 0;
  /// The line's slope: the sum of x (t - mean) over x^2.
  double slope = 0;
};

CentredTaps centred(std::span<const NumberedTap> taps) {
  CentredTaps c;
  const double n = static_cast<double>(taps.size());
  for (const NumberedTap& tap : taps) {
    c.mean_beat += tap.beat;
    c.mean_seconds += tap.seconds;
  }
  c.mean_beat /= n;
  c.mean_seconds /= n;
  double covariance = 0;
  for (const NumberedTap& tap : taps) {
    const double x = tap.beat - c.mean_beat;
    c.x2 += x * x;
    c.x3 += x * x * x;
    covariance += x * (tap.seconds - c.mean_seconds);
  }
  if (c.x2 > 0) c.slope = covariance / c.x2;
  return c;
}

}  // namespace

std::optional<BeatFit> fit_beat_line(std::span<const NumberedTap> taps) {
  if (taps.size() < 2) return std::nullopt;
  const CentredTaps c = centred(taps);
  if (!(c.x2 > 0)) return std::nullopt;
  const double newest_x = taps.back().beat - c.mean_beat;
  BeatFit fit{c.slope, 0, c.mean_seconds + c.slope * newest_x, 0, taps.size()};
  if (taps.size() >= 3) {
    double squared_residuals = 0;
    for (const NumberedTap& tap : taps) {
      const double residual = tap.seconds - c.mean_seconds - c.slope * (tap.beat - c.mean_beat);
      squared_residuals += residual * residual;
    }
    fit.jitter = std::sqrt(squared_residuals / static_cast<double>(taps.size() - 2));
    fit.standard_error = fit.jitter / std::sqrt(c.x2);
  }
  return fit;
}

std::optional<BeatCurve> fit_beat_curve(std::span<const NumberedTap> taps) {
  if (taps.size() < 4) return std::nullopt;
  const CentredTaps c = centred(taps);
  if (!(c.x2 > 0)) return std::nullopt;
  const double n = static_cast<double>(taps.size());
  // The quadratic orthogonal to 1 and x over these beats:
  // p(x) = x^2 - (x3 / x2) x - x2 / n.
  const double skew = c.x3 / c.x2;
  const auto p = [&](double x) { return x * x - skew * x - c.x2 / n; };
  double p2 = 0;
  double bend_covariance = 0;
  for (const NumberedTap& tap : taps) {
    const double px = p(tap.beat - c.mean_beat);
    p2 += px * px;
    bend_covariance += px * (tap.seconds - c.mean_seconds);
  }
  if (!(p2 > 0)) return std::nullopt;  // fewer than three beats
  const double bend = bend_covariance / p2;
  double squared_residuals = 0;
  for (const NumberedTap& tap : taps) {
    const double x = tap.beat - c.mean_beat;
    const double residual = tap.seconds - c.mean_seconds - c.slope * x - bend * p(x);
    squared_residuals += residual * residual;
  }
  const double variance = squared_residuals / (n - 3);
  const double newest_x = taps.back().beat - c.mean_beat;
  const double first_x = taps.front().beat - c.mean_beat;
  // The slope at x is slope + bend (2x - skew); the two terms are
  // independent, their errors add as squares.
  const double lever = 2 * newest_x - skew;
  BeatCurve curve;
  curve.at_newest = {c.slope + bend * lever, std::sqrt(variance * (1 / c.x2 + lever * lever / p2)),
                     c.mean_seconds + c.slope * newest_x + bend * p(newest_x), std::sqrt(variance),
                     taps.size()};
  const double bend_error = std::sqrt(variance / p2);
  curve.bend_significance = bend_error > 0 ? std::abs(bend) / bend_error
                            : bend != 0    ? std::numeric_limits<double>::infinity()
                                           : 0;
  curve.beat_change = 2 * bend * (newest_x - first_x);
  return curve;
}

}  // namespace bpm
