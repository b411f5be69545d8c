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

using Line = ClockReading::Line;

/// Least squares over the ticks `from` to `to` of `times` whose `kept` flag
/// is set (all without flags), times taken from the first's; no jitter yet.
Line least_squares(const std::deque<double>& times, std::size_t from, std::size_t to,
                   const std::vector<bool>* kept = nullptr) {
  Line line;
  const double origin = times[from];
  double time_mean = 0;
  for (std::size_t i = from; i < to; ++i) {
    if (kept != nullptr && !(*kept)[i - from]) continue;
    line.index_mean += static_cast<double>(i - from);
    time_mean += times[i] - origin;
    ++line.kept;
  }
  if (line.kept < 2) return line;
  line.index_mean /= static_cast<double>(line.kept);
  time_mean /= static_cast<double>(line.kept);
  double covariance = 0;
  for (std::size_t i = from; i < to; ++i) {
    if (kept != nullptr && !(*kept)[i - from]) continue;
    const double index = static_cast<double>(i - from) - line.index_mean;
    covariance += index * (times[i] - origin - time_mean);
    line.index_spread += index * index;
  }
  if (line.index_spread > 0) line.slope = covariance / line.index_spread;
  line.intercept = time_mean - line.slope * line.index_mean;
  return line;
}

double residual(const std::deque<double>& times, std::size_t from, const Line& line,
                std::size_t i) {
  return times[i] - times[from] - (line.intercept + line.slope * static_cast<double>(i - from));
}

}  // namespace

ClockReading::ClockReading(int places) : places_(places), known_jitter_(kLeastJitter) {}

const std::optional<ClockReading::Line>& ClockReading::fit() const {
  if (!fitted_) fitted_ = fit_anew();
  return *fitted_;
}

std::optional<ClockReading::Line> ClockReading::fit_anew() const {
  const std::size_t n = times_.size();
  if (n < 3) return std::nullopt;
  Line line = least_squares(times_, 0, n);
  residuals_.resize(n);
  for (std::size_t i = 0; i < n; ++i) residuals_[i] = residual(times_, 0, line, i);
  kept_.assign(n, true);
  if (n >= 8) {
    // The jitter by the median deviation, which a tick stalled on its way
    // does not move, then the fit again without the ticks far off it.
    deviations_.resize(n);
    for (std::size_t i = 0; i < n; ++i) deviations_[i] = std::abs(residuals_[i]);
    const auto middle = deviations_.begin() + static_cast<std::ptrdiff_t>(n / 2);
    std::nth_element(deviations_.begin(), middle, deviations_.end());
    const double limit = kOutlier * std::max(1.4826 * *middle, kLeastJitter);
    std::size_t left_out = 0;
    for (std::size_t i = 0; i < n; ++i) {
      kept_[i] = std::abs(residuals_[i]) <= limit;
      if (!kept_[i]) ++left_out;
    }
    if (left_out > 0 && n - left_out >= n / 2) {
      line = least_squares(times_, 0, n, &kept_);
      for (std::size_t i = 0; i < n; ++i) residuals_[i] = residual(times_, 0, line, i);
    } else {
      kept_.assign(n, true);
    }
  }
  double squares = 0;
  for (std::size_t i = 0; i < n; ++i) {
    if (kept_[i]) squares += residuals_[i] * residuals_[i];
  }
  line.jitter = std::max(std::sqrt(squares / static_cast<double>(line.kept - 2)), kLeastJitter);
  return line;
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
  forget_fit();
  return update_shown();
}

bool ClockReading::found_change(double seconds) {
  if (times_.size() < kLeastTested) return false;
  // A copy: the window may change below.
  const std::optional<Line> line = fit();
  if (!line || !(line->slope > 0)) return false;
  const std::size_t n = times_.size();
  if (n >= kJitterKnown) known_jitter_ = line->jitter;
  // Where the line puts the new tick, and how sure it is of that.
  const double index = static_cast<double>(n);
  const double expected = times_.front() + line->intercept + line->slope * index;
  const double offset = index - line->index_mean;
  const double spread = jitter(*line) * std::sqrt(1 + 1 / static_cast<double>(line->kept) +
                                                  offset * offset / line->index_spread);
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
    const double off = residual(times_, 0, before, start);
    old_squares += off * off;
    const Line after = least_squares(times_, start, n);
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
  forget_fit();
  rise_ = fall_ = 0;
  rise_from_ = fall_from_ = 0;
}

std::optional<ClockEstimate> ClockReading::estimate() const {
  if (times_.size() < kLeastTicks) return std::nullopt;
  const std::optional<Line>& line = fit();
  if (!line || !(line->slope > 0)) return std::nullopt;
  const double bpm = 60 / (kBeat * line->slope);
  const double standard_error = bpm * jitter(*line) / std::sqrt(line->index_spread) / line->slope;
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

std::optional<double> ClockReading::fitted_last_tick() const {
  if (times_.size() < kLeastTicks) return std::nullopt;
  const std::optional<Line>& line = fit();
  if (!line || !(line->slope > 0)) return std::nullopt;
  return times_.front() + line->intercept + line->slope * static_cast<double>(times_.size() - 1);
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
