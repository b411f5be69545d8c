// The tap mode's estimate against the mean interval, on simulated taps: a
// steady tempo with Gaussian jitter on each tap, the RMS error of each
// estimator over many trials; how often the jitter alone ends a count; and
// how many taps a change of tempo takes to show.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <vector>

#include "delays/tap_tempo.hpp"
#include "delays/tempo_fit.hpp"

namespace {

using bpm::TapTempo;
using bpm::TapTime;

constexpr int kTrials = 20000;
/// The default window: 8 intervals.
constexpr int kTaps = 9;

double mean_interval_bpm(const std::vector<double>& times) {
  return 60.0 * static_cast<double>(times.size() - 1) / (times.back() - times.front());
}

double slope_bpm(const std::vector<double>& times) {
  return 60.0 / bpm::fit_event_times(times)->seconds_per_event;
}

TapTime as_time(double seconds) {
  // From an hour on, as on a machine's monotonic clock.
  return TapTime(std::llround((3600 + seconds) * 1e9));
}

struct Errors {
  double mean;
  double slope;
};

Errors rms_errors(double tempo, double jitter, std::mt19937_64& random) {
  std::normal_distribution<double> off(0.0, jitter);
  const double beat = 60.0 / tempo;
  std::vector<double> times(kTaps);
  double mean_sum = 0;
  double slope_sum = 0;
  for (int trial = 0; trial < kTrials; ++trial) {
    for (int i = 0; i < kTaps; ++i) times[static_cast<std::size_t>(i)] = i * beat + off(random);
    const double mean_error = mean_interval_bpm(times) - tempo;
    const double slope_error = slope_bpm(times) - tempo;
    mean_sum += mean_error * mean_error;
    slope_sum += slope_error * slope_error;
  }
  return {std::sqrt(mean_sum / kTrials), std::sqrt(slope_sum / kTrials)};
}

/// The share of runs of `taps` steady, jittered taps in which the count
/// ended before the last: a change of tempo seen in the jitter alone.
double new_count_share(double tempo, double jitter, int taps, std::mt19937_64& random) {
  std::normal_distribution<double> off(0.0, jitter);
  const double beat = 60.0 / tempo;
  int restarted = 0;
  for (int trial = 0; trial < kTrials; ++trial) {
    TapTempo count(8, 2.0);
    for (int i = 0; i < taps; ++i) count.tap(as_time(i * beat + off(random)));
    if (count.count() < taps) ++restarted;
  }
  return static_cast<double>(restarted) / kTrials;
}

/// The median number of taps at the new tempo until the tempo shown is
/// within 2 % of it, after 9 taps at the old: the tap mode, and the mean of
/// the last 8 intervals.
struct Settling {
  int tap_mode;
  int mean;
};

Settling settling_taps(double from, double to, double jitter, std::mt19937_64& random) {
  std::normal_distribution<double> off(0.0, jitter);
  constexpr int kAfter = 16;
  std::vector<int> tap_mode;
  std::vector<int> mean;
  for (int trial = 0; trial < kTrials / 4; ++trial) {
    std::vector<double> times;
    for (int i = 0; i < kTaps; ++i) times.push_back(i * 60.0 / from);
    for (int i = 1; i <= kAfter; ++i) times.push_back(times[kTaps - 1] + i * 60.0 / to);
    for (double& t : times) t += off(random);
    TapTempo count(8, 2.0);
    int tap_mode_settled = kAfter + 1;
    int mean_settled = kAfter + 1;
    for (std::size_t i = 0; i < times.size(); ++i) {
      count.tap(as_time(times[i]));
      const int after = static_cast<int>(i) - (kTaps - 1);
      if (after <= 0) continue;
      const auto close = [to](double shown) { return std::abs(shown - to) <= 0.02 * to; };
      if (tap_mode_settled > kAfter && close(count.estimate()->bpm)) tap_mode_settled = after;
      const std::vector<double> window(times.begin() + static_cast<long>(i) - 8,
                                       times.begin() + static_cast<long>(i) + 1);
      if (mean_settled > kAfter && close(mean_interval_bpm(window))) mean_settled = after;
    }
    tap_mode.push_back(tap_mode_settled);
    mean.push_back(mean_settled);
  }
  const auto median = [](std::vector<int>& values) {
    std::nth_element(values.begin(), values.begin() + static_cast<long>(values.size() / 2),
                     values.end());
    return values[values.size() / 2];
  };
  return {median(tap_mode), median(mean)};
}

}  // namespace

int main() {
  std::mt19937_64 random(21);
  std::printf("simulated taps: %d trials of %d taps (8 intervals), Gaussian jitter on each\n",
              kTrials, kTaps);
  std::printf("  tempo  jitter   RMS error in BPM        new counts from the jitter alone\n");
  std::printf("    BPM      ms   mean interval   slope   in runs of 30 taps\n");
  for (const double tempo : {60.0, 120.0, 200.0}) {
    for (const double jitter_ms : {5.0, 10.0, 30.0}) {
      const Errors errors = rms_errors(tempo, jitter_ms / 1000, random);
      const double restarts = new_count_share(tempo, jitter_ms / 1000, 30, random);
      std::printf("  %5.0f  %6.0f   %13.3f   %5.3f   %6.2f %%\n", tempo, jitter_ms, errors.mean,
                  errors.slope, 100 * restarts);
    }
  }
  std::printf("a change of tempo after 9 taps, jitter 10 ms: median taps at the new tempo\n");
  std::printf("until the tempo shown is within 2 %% of it\n");
  std::printf("   from     to   tap mode   mean of the last 8 intervals\n");
  for (const auto& [from, to] : {std::pair{120.0, 90.0}, std::pair{90.0, 120.0}}) {
    const Settling settling = settling_taps(from, to, 0.010, random);
    std::printf("  %5.0f  %5.0f   %8d   %d\n", from, to, settling.tap_mode, settling.mean);
  }
  return 0;
}
