// The tap mode's estimate on simulated taps, each with Gaussian jitter: the
// RMS error of the tempo shown against that of 60 divided by the mean
// interval of the whole count, after 4, 8, 16 and 32 taps, with the targets;
// how often jitter alone starts a new count; how fast a change of tempo
// shows; and what a missed tap, a double tap and a drifting tempo do.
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
constexpr int kTapCounts[] = {4, 8, 16, 32};
constexpr int kMostTaps = 32;
/// The largest RMS error of the tempo shown, as a part of the mean
/// interval's, after 8, 16 and 32 taps.
constexpr double kTargets[] = {0.9, 0.6, 0.5};

TapTime as_time(double seconds) {
  // From an hour on, as on a machine's monotonic clock.
  return TapTime(std::llround((3600 + seconds) * 1e9));
}

double mean_interval_bpm(const std::vector<double>& times, int taps) {
  return 60.0 * (taps - 1) / (times[static_cast<std::size_t>(taps - 1)] - times.front());
}

/// The least-squares fit of the taps against their index, every tap one
/// beat: what a window of 8 intervals shows up to its ninth tap.
double index_fit_bpm(const std::vector<double>& times, int taps) {
  const std::span<const double> first(times.data(), static_cast<std::size_t>(taps));
  return 60.0 / bpm::fit_event_times(first)->seconds_per_event;
}

struct Cell {
  /// Sums of squared errors at each count of taps.
  double shown[4] = {};
  double mean[4] = {};
  double window[4] = {};
  double index_fit = 0;
  int new_counts = 0;
};

Cell simulate(double tempo, double jitter, std::mt19937_64& random) {
  std::normal_distribution<double> off(0.0, jitter);
  const double beat = 60.0 / tempo;
  std::vector<double> times(kMostTaps);
  Cell cell;
  for (int trial = 0; trial < kTrials; ++trial) {
    for (int i = 0; i < kMostTaps; ++i) times[static_cast<std::size_t>(i)] = i * beat + off(random);
    TapTempo whole(0, 2.0);
    TapTempo window(8, 2.0);
    std::size_t at = 0;
    for (int i = 0; i < kMostTaps; ++i) {
      whole.tap(as_time(times[static_cast<std::size_t>(i)]));
      window.tap(as_time(times[static_cast<std::size_t>(i)]));
      if (i + 1 != kTapCounts[at]) continue;
      const auto squared = [tempo](double bpm) { return (bpm - tempo) * (bpm - tempo); };
      cell.shown[at] += squared(whole.estimate()->bpm);
      cell.window[at] += squared(window.estimate()->bpm);
      cell.mean[at] += squared(mean_interval_bpm(times, i + 1));
      if (at == 0) cell.index_fit += squared(index_fit_bpm(times, i + 1));
      ++at;
    }
    if (whole.count() < kMostTaps) ++cell.new_counts;
  }
  return cell;
}

double rms(double sum) {
  return std::sqrt(sum / kTrials);
}

/// The tempos shown after each tap of `times` (seconds).
std::vector<double> shown_after_each(const std::vector<double>& times, int* counts = nullptr) {
  TapTempo count(0, 2.0);
  std::vector<double> shown;
  for (const double t : times) {
    count.tap(as_time(t));
    shown.push_back(count.estimate() ? count.estimate()->bpm : 0);
  }
  if (counts != nullptr) *counts = count.count() + count.ignored();
  return shown;
}

std::vector<double> steady_taps(double tempo, int taps, double jitter, std::mt19937_64& random) {
  std::normal_distribution<double> off(0.0, jitter);
  std::vector<double> times;
  for (int i = 0; i < taps; ++i) times.push_back(i * 60.0 / tempo + (jitter > 0 ? off(random) : 0));
  return times;
}

/// The largest move of the tempo shown, from the tap of the fault on, that a
/// fault at the 9th tap of 24 at 120 BPM makes: in the median run, in the
/// 99th percentile and in the worst of many; and how many runs started a new
/// count.
struct FaultEffect {
  double median_move = 0;
  double p99_move = 0;
  double largest_move = 0;
  int new_counts = 0;
};

FaultEffect fault_effect(bool missed, double jitter, std::mt19937_64& random) {
  FaultEffect effect;
  const int runs = jitter > 0 ? 2000 : 1;
  std::vector<double> moves;
  for (int run = 0; run < runs; ++run) {
    const std::vector<double> clean = steady_taps(120, 24, jitter, random);
    std::vector<double> faulty = clean;
    if (missed) {
      faulty.erase(faulty.begin() + 8);
    } else {
      faulty.insert(faulty.begin() + 9, faulty[8] + 0.040);
    }
    int taps = 0;
    const std::vector<double> before = shown_after_each(clean);
    const std::vector<double> after = shown_after_each(faulty, &taps);
    if (taps < static_cast<int>(faulty.size())) ++effect.new_counts;
    // The same tap in both runs: the fault shifts the later ones by one.
    double largest = 0;
    for (std::size_t i = 9; i < clean.size(); ++i) {
      const std::size_t j = missed ? i - 1 : i + 1;
      largest = std::max(largest, std::abs(after[j] - before[i]));
    }
    moves.push_back(largest);
  }
  std::sort(moves.begin(), moves.end());
  effect.median_move = moves[moves.size() / 2];
  effect.p99_move = moves[moves.size() * 99 / 100];
  effect.largest_move = moves.back();
  return effect;
}

/// After 9 taps at `from` and taps at `to`: the median number of taps at
/// the new tempo (the last at the old one counted as the first) until a new
/// count shows it within 2 %.
int settling_taps(double from, double to, double jitter, std::mt19937_64& random) {
  std::normal_distribution<double> off(0.0, jitter);
  constexpr int kAfter = 16;
  std::vector<int> settled;
  for (int trial = 0; trial < kTrials / 4; ++trial) {
    std::vector<double> times;
    for (int i = 0; i < 9; ++i) times.push_back(i * 60.0 / from);
    for (int i = 1; i <= kAfter; ++i) times.push_back(times[8] + i * 60.0 / to);
    for (double& t : times) t += off(random);
    const std::vector<double> shown = shown_after_each(times);
    int taps = kAfter + 2;
    for (int i = 9; i < static_cast<int>(shown.size()); ++i) {
      if (std::abs(shown[static_cast<std::size_t>(i)] - to) <= 0.02 * to) {
        taps = i - 7;
        break;
      }
    }
    settled.push_back(taps);
  }
  std::nth_element(settled.begin(), settled.begin() + static_cast<long>(settled.size() / 2),
                   settled.end());
  return settled[settled.size() / 2];
}

/// How far the tempo shown is behind one that drifts from 120 to 126 BPM
/// over 32 taps, at the last of them: the mean over many runs, and the
/// largest.
struct Lag {
  double mean = 0;
  double largest = 0;
};

Lag drift_lag(double jitter, std::mt19937_64& random) {
  std::normal_distribution<double> off(0.0, jitter);
  Lag lag;
  const int runs = jitter > 0 ? 2000 : 1;
  for (int run = 0; run < runs; ++run) {
    std::vector<double> times = {0};
    for (int i = 1; i < 32; ++i) times.push_back(times.back() + 60.0 / (120 + 6.0 * i / 31));
    for (double& t : times) t += jitter > 0 ? off(random) : 0;
    const double behind = 126 - shown_after_each(times).back();
    lag.mean += behind / runs;
    lag.largest = std::max(lag.largest, std::abs(behind));
  }
  return lag;
}

const char* verdict(bool met) {
  return met ? "met" : "MISSED";
}

}  // namespace

int main() {
  std::mt19937_64 random(21);
  std::printf("simulated taps: %d runs of %d taps a cell, Gaussian jitter on each tap\n", kTrials,
              kMostTaps);
  std::printf("RMS error in BPM of the tempo shown (the whole count), of 60 / the mean interval\n");
  std::printf("of the whole count, and their ratio; at 4 taps also the fit of the taps against\n");
  std::printf("their index (every tap one beat); and what --window=8 shows\n");
  std::printf("  tempo jitter |    4 taps: shown  index ratio |  8 taps: shown   mean ratio |");
  std::printf(
      " 16 taps: shown   mean ratio | 32 taps: shown   mean ratio | --window=8 at 16, 32 "
      "| new counts\n");
  double worst[4] = {};
  bool all_met = true;
  for (const double tempo : {60.0, 90.0, 120.0, 180.0, 240.0}) {
    for (const double jitter_ms : {5.0, 10.0, 20.0, 30.0}) {
      const Cell cell = simulate(tempo, jitter_ms / 1000, random);
      const double at_four = rms(cell.shown[0]) / rms(cell.index_fit);
      std::printf("  %5.0f %4.0f ms | %14.4f %6.4f %5.3f |", tempo, jitter_ms, rms(cell.shown[0]),
                  rms(cell.index_fit), at_four);
      worst[0] = std::max(worst[0], at_four);
      for (int at = 1; at < 4; ++at) {
        const double ratio = rms(cell.shown[at]) / rms(cell.mean[at]);
        worst[at] = std::max(worst[at], ratio);
        std::printf(" %14.4f %6.4f %5.3f |", rms(cell.shown[at]), rms(cell.mean[at]), ratio);
      }
      std::printf(" %9.4f %9.4f | %6.2f %%\n", rms(cell.window[2]), rms(cell.window[3]),
                  100.0 * cell.new_counts / kTrials);
    }
  }
  std::printf("targets, at the worst cell: at 4 taps no worse than the index fit: %.3f, %s\n",
              worst[0], verdict(worst[0] <= 1 + 1e-9));
  all_met = all_met && worst[0] <= 1 + 1e-9;
  for (int at = 1; at < 4; ++at) {
    const bool met = worst[at] <= kTargets[at - 1];
    std::printf("  after %2d taps at most %.1f of the mean's: %.3f, %s\n", kTapCounts[at],
                kTargets[at - 1], worst[at], verdict(met));
    all_met = all_met && met;
  }

  std::printf("\na fault at the 9th of 24 taps at 120 BPM: the largest move of the tempo shown\n");
  std::printf("from that tap on, in the median, the 99th percentile and the worst of 2000 runs,\n");
  std::printf("and the runs that started a new count\n");
  for (const bool missed : {true, false}) {
    for (const double jitter : {0.0, 0.010}) {
      const FaultEffect effect = fault_effect(missed, jitter, random);
      std::printf("  %-34s jitter %2.0f ms: %6.3f, %6.3f, %6.3f BPM, %d new counts\n",
                  missed ? "a missed tap" : "a double tap (a key 40 ms after)", jitter * 1000,
                  effect.median_move, effect.p99_move, effect.largest_move, effect.new_counts);
    }
  }
  std::printf("\na change of tempo after 9 taps, jitter 10 ms: the median taps at the new tempo\n");
  std::printf("(the last at the old one the first) until the tempo shown is within 2 %% of it\n");
  for (const auto& [from, to] : {std::pair{120.0, 90.0}, std::pair{90.0, 120.0},
                                 std::pair{120.0, 60.0}, std::pair{60.0, 120.0}}) {
    std::printf("  %5.0f to %5.0f BPM: %d\n", from, to, settling_taps(from, to, 0.010, random));
  }
  std::printf("\na tempo drifting from 120 to 126 BPM over 32 taps: the tempo shown at the last\n");
  std::printf("tap, behind 126\n");
  for (const double jitter : {0.0, 0.010}) {
    const Lag lag = drift_lag(jitter, random);
    std::printf("  jitter %2.0f ms: %6.3f BPM on average, %6.3f at most\n", jitter * 1000, lag.mean,
                lag.largest);
  }
  return all_met ? 0 : 1;
}
