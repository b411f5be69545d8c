#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <optional>
#include <string>

namespace bpm {

/// How the tap mode turns taps into a tempo.
struct TapOptions {
  /// How many of the latest intervals between taps are averaged.
  int samples = 8;
  /// A pause longer than this, in seconds, starts a new count.
  double reset_seconds = 2.0;
  /// Decimal places of the tempo shown.
  int tempo_places = 1;
};

/// A moment on the monotonic clock.
using TapTime = std::chrono::nanoseconds;

/// The tempo of the taps: 60000 divided by the mean of the latest intervals
/// between them in milliseconds. A pause longer than the reset makes the
/// next tap the first of a new count.
class TapTempo {
 public:
  /// `samples`: how many of the latest intervals are averaged (1 to 64);
  /// before there are that many, all of them are.
  TapTempo(int samples, double reset_seconds);

  /// Counts a tap made at `time`.
  void tap(TapTime time);
  /// Forgets the count: the next tap is its first.
  void start_over();
  /// The taps the tempo is based on: those of the count, at most one more
  /// than the samples.
  int taps() const { return static_cast<int>(kept_); }
  /// Beats per minute; none before the second tap, infinite when the taps
  /// came at the same moment.
  std::optional<double> bpm() const;

 private:
  static constexpr std::size_t kMostSamples = 64;
  /// The latest taps, a ring: their mean interval is the span from the
  /// oldest to the newest divided by the intervals between.
  std::array<TapTime, kMostSamples + 1> times_{};
  std::size_t newest_ = 0;
  std::size_t kept_ = 0;
  std::size_t samples_;
  TapTime reset_;
};

/// The tempo as it is shown and its result worked out: `places` decimals, a value halfway
/// between two of them rounded to the even one. None for a value no tempo
/// text could be: not finite, negative, or a billion and more.
std::optional<std::string> tempo_text(double bpm, int places);

}  // namespace bpm
