// The tempo of taps: the count, its estimate and how sure it is, and the
// tempo's text as it is shown.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "delays/beat_fit.hpp"

namespace bpm {

/// A moment on the monotonic clock.
using TapTime = std::chrono::nanoseconds;

/// A moment or a span given in seconds, as a TapTime.
inline TapTime as_tap_time(double seconds) {
  return std::chrono::duration_cast<TapTime>(std::chrono::duration<double>(seconds));
}

/// The tempo of the taps and how sure it is.
struct TapEstimate {
  /// Beats per minute, 60 divided by the seconds per beat of the fit;
  /// infinite when the taps came at the same moment.
  double bpm;
  /// The standard error of that tempo in BPM, from the residuals of the
  /// fit; none before the third tap.
  std::optional<double> spread;
};

/// Where the beats of a count fall, as its fit places them: beat k at
/// newest_time + (k - newest_beat) * seconds_per_beat.
struct BeatLine {
  /// The newest tap's beat: its number, the count's first tap being 0.
  std::int64_t newest_beat;
  /// Where the fit places it.
  TapTime newest_time;
  double seconds_per_beat;
};

/// The count of taps and its tempo. From the count's fifth tap on, each tap
/// is numbered by the beat it falls on: the previous tap's number plus the
/// beats its interval spans at the tempo so far, so that a missed tap counts
/// two beats, and a tap less than a quarter of a beat after the last (a
/// bounce, a double key) is no beat and is ignored; the numbers are made
/// again with each new estimate. The tempo is the least-squares slope of the
/// tap times against their beats, over the whole count or its latest beats;
/// when the taps bend away from that line (the tempo speeds up or slows
/// down), the slope at the newest tap of the parabola through them.
/// A count ends when a pause outlasts the reset, when it is stopped (the
/// program was suspended), or when the tempo changes: three intervals in a
/// row off the beats they span, on the same side, start a new count from
/// those taps.
class TapTempo {
 public:
  /// `window`: how many of the latest beats the tempo is fitted to (1 to
  /// 64), or 0 for the whole count. `reset_seconds`: the shortest pause that
  /// ends a count; the pause must also be longer than two beats of the
  /// tempo, and before the second tap it may be up to 6 s, so that slow
  /// tempos can be tapped.
  TapTempo(int window, double reset_seconds);

  /// Counts a tap made at `time`.
  void tap(TapTime time);
  /// Forgets the count: the next tap is its first, and nothing is shown.
  void start_over();
  /// The time since the last tap is no pause the user made (the program was
  /// stopped): the estimate stays, and the next tap begins a new count.
  void end_count() { ended_ = true; }

  /// The taps the tempo is fitted to: all of the count's beats, or those of
  /// the window.
  int taps() const { return fit_ ? static_cast<int>(fit_->taps) : count(); }
  /// The taps of the count that are beats.
  int count() const;
  /// The taps of the count that were too close to the last to be beats.
  int ignored() const;
  /// None before the second tap.
  std::optional<TapEstimate> estimate() const;
  /// The moment after which the next tap begins a new count; none before
  /// the first tap.
  std::optional<TapTime> count_ends() const;
  /// The beats as the fit places them; none before the second tap, or when
  /// the taps came at the same moment.
  std::optional<BeatLine> beats() const;

 private:
  /// A tap of the count, and the beat it was numbered with.
  struct KeptTap {
    TapTime time;
    std::int64_t beat;
    /// False for a tap too close to the last to be a beat.
    bool counted;
  };

  /// Numbers the kept taps at `seconds_per_beat` and fits them, again until
  /// the numbers no longer change.
  void refit(double seconds_per_beat);
  /// Numbers the kept taps at `seconds_per_beat` into `beats`; true when
  /// any number or count changed from theirs.
  bool number(double seconds_per_beat, std::vector<std::int64_t>& beats) const;
  /// The fit of the counted taps, over the window; when the tempo drifts,
  /// the parabola's.
  std::optional<BeatFit> fit_counted(bool was_drifting);
  /// Adds a tap to those kept, letting the oldest go beyond the most kept.
  void keep(const KeptTap& tap);
  /// Lets go of the taps before the first counted one on `beat` or later.
  void forget_before(std::int64_t beat);
  /// The seconds per beat so far; none before the second tap.
  std::optional<double> beat_seconds() const;
  const KeptTap& last_counted() const;
  /// Every tap of the count, ignored ones too.
  int taps_of_count() const;

  std::vector<KeptTap> kept_;
  /// The counted taps as the fit takes them, and room for the numbering.
  std::vector<NumberedTap> numbered_;
  std::vector<std::int64_t> trial_beats_;
  std::optional<BeatFit> fit_;
  /// The moment the fit's seconds count from.
  TapTime fit_origin_{};
  bool drifting_ = false;
  std::size_t window_;
  /// Taps of the count no longer kept: beats, and those ignored.
  int earlier_beats_ = 0;
  int earlier_ignored_ = 0;
  bool ended_ = false;
  TapTime reset_;
  /// The intervals in a row, up to the newest, that are off the beat
  /// `expected_` by more than `off_limit_` of it, on the side `slower_`.
  int off_beat_ = 0;
  bool slower_ = false;
  double expected_ = 0;
  double off_limit_ = 0;
};

/// The tempo as it is shown and its result worked out: `places` decimals, a value halfway
/// between two of them rounded to the even one. None for a value no tempo
/// text could be: not finite, negative, or a billion and more.
std::optional<std::string> tempo_text(double bpm, int places);

}  // namespace bpm
