// The count of taps and its tempo: the fit of the latest taps, a pause that
// ends a count, a change of tempo that starts a new one.
#include "delays/tap_tempo.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace bpm {

namespace {

/// Before the second tap no tempo is known: a pause up to this long still
/// counts, which lets tempos down to 10 BPM be tapped.
constexpr TapTime kFirstIntervalLimit = std::chrono::seconds(6);
/// How far off the beats it spans an interval is a change of tempo: a part
/// of the beat, or a multiple of the jitter of the count's intervals where
/// that is more; and how many such intervals in a row make the change.
constexpr double kOffBeat = 0.15;
constexpr double kOffJitters = 3;
constexpr int kOffBeatsForChange = 3;
/// A tap closer than this part of a beat to the last is no beat.
constexpr double kNoBeatBelow = 0.25;
/// An interval this close, in part of a beat, to two beats or more spans
/// them (a missed tap or more); any other counts one beat.
constexpr double kSpanTolerance = 0.25;
/// The taps are numbered so from the count's fifth on; before, each is one
/// beat: the first intervals alone tell too little of the beat to tell a
/// missed or an extra tap from jitter.
constexpr int kNumberedFrom = 5;
/// The numbering is made again with each new estimate until it stands, at
/// most this often a tap.
constexpr int kMostNumberings = 4;
/// The taps a count keeps at most: beyond them the oldest are let go.
constexpr std::size_t kMostKept = 1024;
/// A tempo drifts when the parabola through the count's taps bends with
/// this significance at least, from this many taps on, and the beat changes
/// by this part of itself along the count; it goes on drifting while the
/// bend keeps the lower significance. The count then keeps only its latest
/// beats.
constexpr double kDriftSignificance = 6;
constexpr double kDriftGoesOnSignificance = 3;
constexpr std::size_t kDriftLeastTaps = 16;
constexpr double kDriftLeastChange = 0.01;
constexpr std::int64_t kDriftKeptBeats = 24;
/// The number of an ignored tap.
constexpr std::int64_t kNoBeat = -1;

double seconds(TapTime time) {
  return std::chrono::duration<double>(time).count();
}

/// The beats an interval spans at `beat` seconds a beat: 0 for less than a
/// quarter beat, the whole number of two or more that it lies within a
/// quarter beat of, 1 for any other.
std::int64_t beats_spanned(double interval, double beat) {
  if (!(beat > 0) || !std::isfinite(beat)) return 1;
  const double beats = interval / beat;
  if (beats < kNoBeatBelow) return 0;
  const double whole = std::round(beats);
  if (whole >= 2 && whole < 1e9 && std::abs(beats - whole) <= kSpanTolerance) {
    return static_cast<std::int64_t>(whole);
  }
  return 1;
}

/// Whether a count of so many taps is numbered by the beats.
bool numbering(int taps) {
  return taps >= kNumberedFrom;
}

}  // namespace

TapTempo::TapTempo(int window, double reset_seconds)
    : window_(static_cast<std::size_t>(std::clamp(window, 0, 64))),
      reset_(as_tap_time(reset_seconds)) {
  kept_.reserve(kMostKept + 1);
  numbered_.reserve(kMostKept + 1);
  trial_beats_.reserve(kMostKept + 1);
}

int TapTempo::count() const {
  return earlier_beats_ +
         static_cast<int>(
             std::count_if(kept_.begin(), kept_.end(), [](const KeptTap& t) { return t.counted; }));
}

int TapTempo::taps_of_count() const {
  return earlier_beats_ + earlier_ignored_ + static_cast<int>(kept_.size());
}

int TapTempo::ignored() const {
  return earlier_ignored_ +
         static_cast<int>(std::count_if(kept_.begin(), kept_.end(),
                                        [](const KeptTap& t) { return !t.counted; }));
}

const TapTempo::KeptTap& TapTempo::last_counted() const {
  return *std::find_if(kept_.rbegin(), kept_.rend(), [](const KeptTap& t) { return t.counted; });
}

std::optional<double> TapTempo::beat_seconds() const {
  if (!fit_) return std::nullopt;
  return fit_->seconds_per_beat;
}

std::optional<BeatLine> TapTempo::beats() const {
  if (!fit_ || !(fit_->seconds_per_beat > 0) || !std::isfinite(fit_->seconds_per_beat)) {
    return std::nullopt;
  }
  return BeatLine{last_counted().beat, fit_origin_ + as_tap_time(fit_->newest_seconds),
                  fit_->seconds_per_beat};
}

std::optional<TapTime> TapTempo::count_ends() const {
  if (kept_.empty()) return std::nullopt;
  const TapTime last = last_counted().time;
  if (ended_) return last;
  TapTime limit = std::max(reset_, kFirstIntervalLimit);
  if (const std::optional<double> beat = beat_seconds()) {
    limit = std::max(reset_, as_tap_time(std::min(2 * *beat, 1e6)));
  }
  return last + limit;
}

void TapTempo::tap(TapTime time) {
  if (const std::optional<TapTime> end = count_ends(); end && time > *end) start_over();
  ended_ = false;  // a stop before the first tap ends nothing
  if (kept_.empty()) {
    kept_.push_back({time, 0, true});
    return;
  }
  const KeptTap last = last_counted();
  const std::optional<double> beat = beat_seconds();
  const double interval = seconds(time - last.time);
  const double first_guess = beat.value_or(interval);
  if (numbering(taps_of_count() + 1) && beats_spanned(interval, first_guess) == 0) {
    // A bounce or a second key: no beat, and nothing changes.
    keep({time, kNoBeat, false});
    return;
  }
  // Each interval is measured against the beats it spans at the beat the
  // fit gave before the intervals off it began: a missed tap spans two on
  // the beat, but counts as off on the slow side, so that only a run of
  // them (the tempo halved) is a change. The beat to compare with is the
  // fit of three intervals at least: one or two, jittered themselves, would
  // make steady taps look off.
  if (beat && count() >= kOffBeatsForChange + 1) {
    const auto begin_run = [&] {
      expected_ = *beat;
      // An interval's jitter is that of two taps.
      off_limit_ = std::max(kOffBeat, kOffJitters * std::sqrt(2.0) * fit_->jitter / expected_);
    };
    if (off_beat_ == 0) begin_run();
    const std::int64_t spanned = beats_spanned(interval, expected_);
    const bool skipped = spanned > 1;
    const double off_by = interval / expected_ - static_cast<double>(spanned);
    const bool off = skipped || std::abs(off_by) > off_limit_;
    const bool slower = skipped || off_by > 0;
    if (!off) {
      off_beat_ = 0;
    } else if (off_beat_ > 0 && slower == slower_) {
      ++off_beat_;
    } else {
      off_beat_ = 1;
      slower_ = slower;
      begin_run();
    }
  }
  keep({time, kNoBeat, true});
  if (off_beat_ == kOffBeatsForChange) {
    // A new tempo: a count of its own, from the taps that show it.
    off_beat_ = 0;
    std::size_t first = kept_.size();
    for (int beats = 0; beats < kOffBeatsForChange + 1 && first > 0;) {
      if (kept_[--first].counted) ++beats;
    }
    kept_.erase(kept_.begin(), kept_.begin() + static_cast<std::ptrdiff_t>(first));
    earlier_beats_ = 0;
    earlier_ignored_ = 0;
    drifting_ = false;
    for (KeptTap& tap : kept_) tap.counted = true;
    kept_.front().beat = 0;
    refit(seconds(kept_.back().time - kept_.front().time) / kOffBeatsForChange);
    return;
  }
  refit(first_guess);
  if (drifting_) forget_before(last_counted().beat - kDriftKeptBeats);
}

bool TapTempo::number(double seconds_per_beat, std::vector<std::int64_t>& beats) const {
  const bool numbered = numbering(taps_of_count());
  beats.resize(kept_.size());
  std::int64_t beat = kept_.front().beat;
  TapTime last = kept_.front().time;
  beats[0] = beat;
  bool changed = false;
  for (std::size_t i = 1; i < kept_.size(); ++i) {
    const std::int64_t spanned =
        numbered ? beats_spanned(seconds(kept_[i].time - last), seconds_per_beat) : 1;
    if (spanned == 0) {
      beats[i] = kNoBeat;
    } else {
      beat += spanned;
      beats[i] = beat;
      last = kept_[i].time;
    }
    changed = changed || beats[i] != (kept_[i].counted ? kept_[i].beat : kNoBeat);
  }
  return changed;
}

void TapTempo::refit(double seconds_per_beat) {
  const bool was_drifting = drifting_;
  for (int round = 0; round < kMostNumberings; ++round) {
    if (!number(seconds_per_beat, trial_beats_) && round > 0) break;
    for (std::size_t i = 0; i < kept_.size(); ++i) {
      kept_[i].beat = trial_beats_[i];
      kept_[i].counted = trial_beats_[i] != kNoBeat;
    }
    fit_ = fit_counted(was_drifting);
    if (!fit_ || !(fit_->seconds_per_beat > 0) || !std::isfinite(fit_->seconds_per_beat)) break;
    seconds_per_beat = fit_->seconds_per_beat;
  }
}

std::optional<BeatFit> TapTempo::fit_counted(bool was_drifting) {
  numbered_.clear();
  fit_origin_ = kept_.front().time;
  for (const KeptTap& tap : kept_) {
    if (tap.counted) {
      numbered_.push_back({static_cast<double>(tap.beat), seconds(tap.time - fit_origin_)});
    }
  }
  std::span<const NumberedTap> taps(numbered_);
  if (window_ > 0) {
    const double first = numbered_.back().beat - static_cast<double>(window_);
    const auto inside = std::find_if(numbered_.begin(), numbered_.end(),
                                     [first](const NumberedTap& tap) { return tap.beat >= first; });
    taps = taps.subspan(static_cast<std::size_t>(inside - numbered_.begin()));
  }
  drifting_ = false;
  const std::optional<BeatFit> line = fit_beat_line(taps);
  if (window_ == 0 && line && taps.size() >= kDriftLeastTaps) {
    const std::optional<BeatCurve> curve = fit_beat_curve(taps);
    const double significance = was_drifting ? kDriftGoesOnSignificance : kDriftSignificance;
    if (curve && curve->bend_significance > significance &&
        std::abs(curve->beat_change) > kDriftLeastChange * line->seconds_per_beat) {
      drifting_ = true;
      return curve->at_newest;
    }
  }
  return line;
}

void TapTempo::keep(const KeptTap& tap) {
  kept_.push_back(tap);
  if (kept_.size() <= kMostKept) return;
  // The oldest beat goes, with the taps ignored after it; where only
  // ignored taps follow it, the oldest of them.
  const auto second =
      std::find_if(kept_.begin() + 1, kept_.end() - 1, [](const KeptTap& t) { return t.counted; });
  if (second != kept_.end() - 1) {
    forget_before(second->beat);
  } else {
    kept_.erase(kept_.begin() + 1);
    ++earlier_ignored_;
  }
}

void TapTempo::forget_before(std::int64_t beat) {
  const auto first = std::find_if(kept_.begin(), kept_.end(),
                                  [beat](const KeptTap& t) { return t.counted && t.beat >= beat; });
  for (auto tap = kept_.begin(); tap != first; ++tap) {
    ++(tap->counted ? earlier_beats_ : earlier_ignored_);
  }
  kept_.erase(kept_.begin(), first);
}

void TapTempo::start_over() {
  kept_.clear();
  fit_.reset();
  drifting_ = false;
  earlier_beats_ = 0;
  earlier_ignored_ = 0;
  off_beat_ = 0;
  ended_ = false;
}

std::optional<TapEstimate> TapTempo::estimate() const {
  if (!fit_) return std::nullopt;
  const BeatFit& fit = *fit_;
  if (!(fit.seconds_per_beat > 0)) return TapEstimate{std::numeric_limits<double>::infinity(), {}};
  TapEstimate estimate{60 / fit.seconds_per_beat, std::nullopt};
  // The tempo is 60 / slope: its error is the slope's scaled by 60 / slope^2.
  if (fit.taps >= 3) estimate.spread = estimate.bpm * fit.standard_error / fit.seconds_per_beat;
  return estimate;
}

std::optional<std::string> tempo_text(double bpm, int places) {
  if (!(bpm >= 0 && bpm < 1e9)) return std::nullopt;
  // Nine digits, the point and three decimals.
  char digits[16];
  const auto [end, error] = std::to_chars(digits, digits + sizeof digits, bpm,
                                          std::chars_format::fixed, std::clamp(places, 0, 3));
  if (error != std::errc{}) return std::nullopt;
  return std::string(digits, end);
}

}  // namespace bpm
