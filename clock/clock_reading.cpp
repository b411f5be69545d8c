// The reading of a followed MIDI clock: the line through its tick times,
// the test for a change of tempo, and the rule for the tempo shown.
#include "clock/clock_reading.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <vector>

#include "delays/tap_tempo.hpp"

namespace bpm {

namespace {

constexpr std::size_t kBeat = ClockReading::kTicksPerBeat;
/// The most ticks fitted: 16 beats. The longer the window, the less the
/// jitter moves the slope; a change of tempo starts it again anyway.
constexpr std::size_t kMostTicks = 16 * kBeat;
/// A tempo needs a quarter of a beat of ticks, and is first shown once the
/// ticks span a beat.
constexpr std::size_t kLeastTicks = kBeat / 4 + 1;
constexpr std::size_t kFirstShown = kBeat + 1;
/// The ticks a window holds before new ticks are tested against it, and
/// before its own jitter is trusted alone.
constexpr std::size_t kLeastTested = kBeat / 2;
constexpr std::size_t kJitterKnown = 2 * kBeat;
/// The test for a change: a deviation counts at most this many units of
/// jitter, each tick takes this many away, and a sum beyond the limit is a
/// change.
constexpr double kMostDeviation = 3, kAllowance = 1, kChangeLimit = 6;
/// A tick further off the line than this many units of the others' jitter
/// is left out of the fit.
constexpr double kOutlier = 4;
/// The kernel stamps ticks to the microsecond; no clock is steadier than this.
constexpr double kLeastJitter = 50e-6;
/// The spread is the standard error, widened by half a beat of ticks over
/// the ticks of the window: the estimate of a short window is tested anew
/// at every tick, and would cross a narrower bound by chance.
constexpr double kWidening = kBeat / 2.0;

/// Least squares over the ticks `from` to `to` of `times` whose `kept` flag
/// is set (all without flags), times taken from the first's.
struct Sums {
  double intercept = 0, slope = 0, index_mean = 0, index_spread = 0;
  std::size_t kept = 0;
};

Sums least_squares(const std::deque<double>& times, std::size_t from, std::size_t to,
                   const std::vector<bool>* kept = nullptr) {
  Sums sums;
  const double origin = times[from];
  double time_mean = 0;
  for (std::size_t i = from; i < to; ++i) {
    if (kept != nullptr && !(*kept)[i - from]) continue;
    sums.index_mean += static_cast<double>(i - from);
    time_mean += times[i] - origin;
    ++sums.kept;
  }
  if (sums.kept < 2) return sums;
  sums.index_mean /= static_cast<double>(sums.kept);
  time_mean /= static_cast<double>(sums.kept);
  double covariance = 0;
  for (std::size_t i = from; i < to; ++i) {
    if (kept != nullptr && !(*kept)[i - from]) continue;
    const double index = static_cast<double>(i - from) - sums.index_mean;
    covariance += index * (times[i] - origin - time_mean);
    sums.index_spread += index * index;
  }
  if (sums.index_spread > 0) sums.slope = covariance / sums.index_spread;
  sums.intercept = time_mean - sums.slope * sums.index_mean;
  return sums;
}

double residual(const std::deque<double>& times, std::size_t from, const Sums& sums,
                std::size_t i) {
  return times[i] - times[from] - (sums.intercept + sums.slope * static_cast<double>(i - from));
}

}  // namespace

struct ClockReading::Line {
  Sums sums;
  /// The residuals' standard deviation, at least kLeastJitter.
  double jitter;
};

ClockReading::ClockReading(int places) : places_(places), known_jitter_(kLeastJitter) {}

std::optional<ClockReading::Line> ClockReading::fit() const {
  const std::size_t n = times_.size();
  if (n < 3) return std::nullopt;
  Sums sums = least_squares(times_, 0, n);
  std::vector<double> residuals(n);
  for (std::size_t i = 0; i < n; ++i) residuals[i] = residual(times_, 0, sums, i);
  std::vector<bool> kept(n, true);
  if (n >= 8) {
    // The jitter by the median deviation, which a tick stalled on its way
    // does not move, then the fit again without the ticks far off it.
    std::vector<double> deviations(n);
    for (std::size_t i = 0; i < n; ++i) deviations[i] = std::abs(residuals[i]);
    std::nth_element(deviations.begin(), deviations.begin() + static_cast<std::ptrdiff_t>(n / 2),
                     deviations.end());
    const double limit = kOutlier * std::max(1.4826 * deviations[n / 2], kLeastJitter);
    std::size_t left_out = 0;
    for (std::size_t i = 0; i < n; ++i) {
      kept[i] = std::abs(residuals[i]) <= limit;
      if (!kept[i]) ++left_out;
    }
    if (left_out > 0 && n - left_out >= n / 2) {
      sums = least_squares(times_, 0, n, &kept);
      for (std::size_t i = 0; i < n; ++i) residuals[i] = residual(times_, 0, sums, i);
    } else {
      kept.assign(n, true);
    }
  }
  double squares = 0;
  for (std::size_t i = 0; i < n; ++i) {
    if (kept[i]) squares += residuals[i] * residuals[i];
  }
  const double jitter = std::sqrt(squares / static_cast<double>(sums.kept - 2));
  return Line{sums, std::max(jitter, kLeastJitter)};
}

double ClockReading::jitter(const Line& line) const {
  return times_.size() >= kJitterKnown ? line.jitter : std::max(line.jitter, known_jitter_);
}

bool ClockReading::tick(double seconds) {
  if (!found_change(seconds)) {
    times_.push_back(seconds);
    if (times_.size() > kMostTicks) {
      times_.pop_front();
      rise_from_ -= std::min<std::size_t>(rise_from_, 1);
      fall_from_ -= std::min<std::size_t>(fall_from_, 1);
    }
  }
  return update_shown();
}

bool ClockReading::found_change(double seconds) {
  if (times_.size() < kLeastTested) return false;
  const std::optional<Line> line = fit();
  if (!line || !(line->sums.slope > 0)) return false;
  const std::size_t n = times_.size();
  if (n >= kJitterKnown) known_jitter_ = line->jitter;
  // Where the line puts the new tick, and how sure it is of that.
  const Sums& sums = line->sums;
  const double index = static_cast<double>(n);
  const double expected = times_.front() + sums.intercept + sums.slope * index;
  const double offset = index - sums.index_mean;
  const double spread = jitter(*line) * std::sqrt(1 + 1 / static_cast<double>(sums.kept) +
                                                  offset * offset / sums.index_spread);
  const double deviation =
      std::clamp((seconds - expected) / spread, -kMostDeviation, kMostDeviation);
  rise_ = std::max(0.0, rise_ + deviation - kAllowance);
  fall_ = std::max(0.0, fall_ - deviation - kAllowance);
  if (rise_ == 0) rise_from_ = n;
  if (fall_ == 0) fall_from_ = n;
  if (rise_ <= kChangeLimit && fall_ <= kChangeLimit) return false;
  const std::size_t first_suspect = rise_ > kChangeLimit ? rise_from_ : fall_from_;
  times_.push_back(seconds);
  start_at_change(*line, first_suspect);
  ++changes_found_;
  return true;
}

void ClockReading::start_at_change(const Line& before, std::size_t first_suspect) {
  // The change comes after the tick where the sums last were 0. Of the
  // ticks from there on, the one that starts the new window is where the
  // old line up to it and a new line from it leave the least squares.
  const std::size_t n = times_.size();
  std::size_t best = std::min(first_suspect, n - 1);
  double least = INFINITY;
  double old_squares = 0;
  for (std::size_t start = first_suspect; start + 4 <= n; ++start) {
    const double off = residual(times_, 0, before.sums, start);
    old_squares += off * off;
    const Sums after = least_squares(times_, start, n);
    double new_squares = 0;
    for (std::size_t i = start; i < n; ++i) {
      const double r = residual(times_, start, after, i);
      new_squares += r * r;
    }
    if (old_squares + new_squares < least) {
      least = old_squares + new_squares;
      best = start;
    }
  }
  times_.erase(times_.begin(), times_.begin() + static_cast<std::ptrdiff_t>(best));
  rise_ = fall_ = 0;
  rise_from_ = fall_from_ = times_.size();
}

void ClockReading::start_over() {
  times_.clear();
  rise_ = fall_ = 0;
  rise_from_ = fall_from_ = 0;
}

std::optional<ClockEstimate> ClockReading::estimate() const {
  if (times_.size() < kLeastTicks) return std::nullopt;
  const std::optional<Line> line = fit();
  if (!line || !(line->sums.slope > 0)) return std::nullopt;
  const double slope = line->sums.slope;
  const double bpm = 60 / (kBeat * slope);
  const double standard_error = bpm * jitter(*line) / std::sqrt(line->sums.index_spread) / slope;
  const double widening = 1 + kWidening / static_cast<double>(times_.size());
  return ClockEstimate{bpm, widening * standard_error, times_.size()};
}

std::optional<double> ClockReading::beat_seconds() const {
  const std::optional<ClockEstimate> now = estimate();
  if (!now) return std::nullopt;
  return 60 / now->bpm;
}

std::optional<double> ClockReading::last_tick() const {
  if (times_.empty()) return std::nullopt;
  return times_.back();
}

bool ClockReading::update_shown() {
  const std::optional<ClockEstimate> now = estimate();
  if (!now) return false;
  if (!shown_) {
    if (times_.size() < kFirstShown) return false;
  } else if (std::abs(now->bpm - shown_bpm_) <= 0.5 * std::pow(10.0, -places_) + now->spread) {
    return false;
  }
  std::optional<std::string> text = tempo_text(now->bpm, places_);
  if (!text || text == shown_) return false;
  double value = 0;
  std::from_chars(text->data(), text->data() + text->size(), value);
  shown_ = std::move(text);
  shown_bpm_ = value;
  return true;
}

}  // namespace bpm
