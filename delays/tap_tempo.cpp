#include "delays/tap_tempo.hpp"

#include <algorithm>
#include <charconv>
#include <limits>

namespace bpm {

namespace {

/// Nanoseconds in a minute: 60000 ms.
constexpr double kMinute = 60e9;

}  // namespace

TapTempo::TapTempo(int samples, double reset_seconds)
    : samples_(static_cast<std::size_t>(std::clamp(samples, 1, static_cast<int>(kMostSamples)))),
      reset_(std::chrono::duration_cast<TapTime>(std::chrono::duration<double>(reset_seconds))) {}

void TapTempo::tap(TapTime time) {
  if (kept_ > 0 && time - times_[newest_] > reset_) kept_ = 0;
  newest_ = (newest_ + 1) % times_.size();
  times_[newest_] = time;
  kept_ = std::min(kept_ + 1, samples_ + 1);
}

void TapTempo::start_over() {
  kept_ = 0;
}

std::optional<double> TapTempo::bpm() const {
  if (kept_ < 2) return std::nullopt;
  const std::size_t oldest = (newest_ + times_.size() - (kept_ - 1)) % times_.size();
  const TapTime span = times_[newest_] - times_[oldest];
  if (span.count() <= 0) return std::numeric_limits<double>::infinity();
  return kMinute * static_cast<double>(kept_ - 1) / static_cast<double>(span.count());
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
