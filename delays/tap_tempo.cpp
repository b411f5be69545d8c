// The count of taps and its tempo: the fit of the latest taps, a pause that
// ends a count, a change of tempo that starts a new one.
#include "delays/tap_tempo.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "delays/tempo_fit.hpp"

namespace bpm {

namespace {

/// Before the second tap no tempo is known: a pause up to this long still
/// counts, which lets tempos down to 10 BPM be tapped.
constexpr TapTime kFirstIntervalLimit = std::chrono::seconds(6);
/// How far off the estimate an interval is a change of tempo, in part of
/// the beat, and how many such intervals in a row make the change.
constexpr double kOffBeat = 0.15;
constexpr int kOffBeatsForChange = 3;

double seconds(TapTime time) {
  return std::chrono::duration<double>(time).count();
}

}  // namespace

TapTempo::TapTempo(int samples, double reset_seconds)
    : samples_(static_cast<std::size_t>(std::clamp(samples, 1, static_cast<int>(kMostSamples)))),
      reset_(std::chrono::duration_cast<TapTime>(std::chrono::duration<double>(reset_seconds))) {}

TapTime TapTempo::recent(std::size_t back) const {
  return times_[(newest_ + times_.size() - back) % times_.size()];
}

std::optional<EventFit> TapTempo::fit() const {
  if (kept_ < 2) return std::nullopt;
  // Seconds from the oldest tap kept, which keeps the clock's large readings
  // out of the sums.
  std::array<double, kMostSamples + 1> times{};
  const TapTime oldest = recent(kept_ - 1);
  for (std::size_t i = 0; i < kept_; ++i) times[i] = seconds(recent(kept_ - 1 - i) - oldest);
  return fit_event_times(std::span(times.data(), kept_));
}

std::optional<TapTime> TapTempo::count_ends() const {
  if (kept_ == 0) return std::nullopt;
  if (ended_) return recent(0);
  TapTime limit = std::max(reset_, kFirstIntervalLimit);
  if (const std::optional<EventFit> beat = fit()) {
    const double two_beats = std::min(2 * beat->seconds_per_event, 1e6);
    limit = std::max(reset_,
                     std::chrono::duration_cast<TapTime>(std::chrono::duration<double>(two_beats)));
  }
  return recent(0) + limit;
}

void TapTempo::tap(TapTime time) {
  if (const std::optional<TapTime> end = count_ends(); end && time > *end) start_over();
  ended_ = false;  // a stop before the first tap ends nothing
  // Intervals are compared with an estimate of three intervals at least: one
  // or two, jittered themselves, would make steady taps look off.
  if (kept_ >= kOffBeatsForChange + 1) {
    // The beat to compare with is the one before the intervals off it.
    if (off_beat_ == 0) expected_ = fit()->seconds_per_event;
    const double interval = seconds(time - recent(0));
    const bool off = std::abs(interval - expected_) > kOffBeat * expected_;
    const bool slower = interval > expected_;
    if (!off) {
      off_beat_ = 0;
    } else if (off_beat_ > 0 && slower == slower_) {
      ++off_beat_;
    } else {
      off_beat_ = 1;
      slower_ = slower;
      expected_ = fit()->seconds_per_event;
    }
  }
  newest_ = (newest_ + 1) % times_.size();
  times_[newest_] = time;
  kept_ = std::min(kept_ + 1, samples_ + 1);
  ++count_;
  if (off_beat_ == kOffBeatsForChange) {
    // A new tempo: a count of its own, from the taps that show it.
    keep_only(kOffBeatsForChange + 1);
    off_beat_ = 0;
  }
}

void TapTempo::keep_only(std::size_t taps) {
  kept_ = std::min(kept_, taps);
  count_ = static_cast<int>(kept_);
}

void TapTempo::start_over() {
  kept_ = 0;
  count_ = 0;
  off_beat_ = 0;
  ended_ = false;
}

std::optional<TapEstimate> TapTempo::estimate() const {
  const std::optional<EventFit> found = fit();
  if (!found) return std::nullopt;
  const EventFit& fit = *found;
  if (!(fit.seconds_per_event > 0)) return TapEstimate{std::numeric_limits<double>::infinity(), {}};
  TapEstimate estimate{60 / fit.seconds_per_event, std::nullopt};
  // The tempo is 60 / slope: its error is the slope's scaled by 60 / slope^2.
  if (fit.events >= 3) {
    estimate.spread = estimate.bpm * fit.slope_standard_error / fit.seconds_per_event;
  }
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
