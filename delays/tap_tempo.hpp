// The tempo of taps: the count, its estimate and how sure it is, and the
// tempo's text as it is shown.
#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <optional>
#include <string>

#include "delays/tempo_fit.hpp"

namespace bpm {

/// A moment on the monotonic clock.
using TapTime = std::chrono::nanoseconds;

/// The tempo of the taps and how sure it is.
struct TapEstimate {
  /// Beats per minute, 60 divided by the least-squares slope of the tap
  /// times; infinite when the taps came at the same moment.
  double bpm;
  /// The standard error of that tempo in BPM, from the residuals of the
  /// fit; none before the third tap.
  std::optional<double> spread;
};

/// The count of taps, and the tempo of its latest ones. A count ends when a
/// pause outlasts the reset, when it is stopped (the program was suspended),
/// or when the tempo changes: three intervals in a row more than 15 % off
/// the estimate (of three intervals at least), on the same side, start a new
/// count from those taps.
class TapTempo {
 public:
  /// `samples`: how many of the latest intervals the tempo is fitted to (1
  /// to 64). `reset_seconds`: the shortest pause that ends a count; the
  /// pause must also be longer than two beats of the tempo, and before the
  /// second tap it may be up to 6 s, so that slow tempos can be tapped.
  TapTempo(int samples, double reset_seconds);

  /// Counts a tap made at `time`.
  void tap(TapTime time);
  /// Forgets the count: the next tap is its first, and nothing is shown.
  void start_over();
  /// The time since the last tap is no pause the user made (the program was
  /// stopped): the estimate stays, and the next tap begins a new count.
  void end_count() { ended_ = true; }

  /// The taps the tempo is fitted to: the count's latest, at most one more
  /// than the samples.
  int taps() const { return static_cast<int>(kept_); }
  /// All the taps of the count.
  int count() const { return count_; }
  /// None before the second tap.
  std::optional<TapEstimate> estimate() const;
  /// The moment after which the next tap begins a new count; none before
  /// the first tap.
  std::optional<TapTime> count_ends() const;

 private:
  static constexpr std::size_t kMostSamples = 64;
  /// The tap `back` taps before the newest.
  TapTime recent(std::size_t back) const;
  /// The fit of the taps kept; none before the second.
  std::optional<EventFit> fit() const;
  void keep_only(std::size_t taps);

  /// The latest taps, a ring.
  std::array<TapTime, kMostSamples + 1> times_{};
  std::size_t newest_ = 0;
  std::size_t kept_ = 0;
  std::size_t samples_;
  int count_ = 0;
  bool ended_ = false;
  TapTime reset_;
  /// The intervals in a row, up to the newest, that are off the beat
  /// `expected_` on the side `slower_`.
  int off_beat_ = 0;
  bool slower_ = false;
  double expected_ = 0;
};

/// The tempo as it is shown and its result worked out: `places` decimals, a value halfway
/// between two of them rounded to the even one. None for a value no tempo
/// text could be: not finite, negative, or a billion and more.
std::optional<std::string> tempo_text(double bpm, int places);

}  // namespace bpm
