// The taps numbered by beats: a missed tap, a double tap, a change of tempo
// and a drifting one, on simulated tap times, and the beats the fit places.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <optional>
#include <random>
#include <vector>

#include "delays/tap_tempo.hpp"

namespace bpm {
namespace {

TapTime at_seconds(double seconds) {
  // From an hour on, as on a machine's monotonic clock.
  return TapTime(std::llround((3600 + seconds) * 1e9));
}

/// Gaussian jitter of `sigma` seconds, the same on every platform.
class Jitter {
 public:
  Jitter(double sigma, std::uint64_t seed) : sigma_(sigma), random_(seed) {}
  double next() {
    if (sigma_ == 0) return 0;
    const auto uniform = [this] { return (static_cast<double>(random_() >> 11) + 0.5) / 0x1p53; };
    return sigma_ * std::sqrt(-2 * std::log(uniform())) *
           std::cos(2 * std::numbers::pi * uniform());
  }

 private:
  double sigma_;
  std::mt19937_64 random_;
};

/// `taps` taps at `bpm` from `first` seconds, jittered.
std::vector<double> steady(double bpm, int taps, Jitter& jitter, double first = 0) {
  std::vector<double> times;
  for (int i = 0; i < taps; ++i) times.push_back(first + i * 60 / bpm + jitter.next());
  return times;
}

struct Shown {
  /// The tempo after each tap; 0 before the second.
  std::vector<double> bpm;
  int count = 0;
  int ignored = 0;
};

Shown tap_all(const std::vector<double>& times, int window = 0) {
  TapTempo tempo(window, 2.0);
  Shown shown;
  for (const double t : times) {
    tempo.tap(at_seconds(t));
    shown.bpm.push_back(tempo.estimate() ? tempo.estimate()->bpm : 0);
  }
  shown.count = tempo.count();
  shown.ignored = tempo.ignored();
  return shown;
}

constexpr double kSigmas[] = {0, 0.010};
constexpr std::uint64_t kSeeds[] = {1, 2, 3, 4, 5, 6, 7, 8};

TEST(TapBeats, TheWholeCountIsFittedUnlessAWindowIsGiven) {
  Jitter none(0, 0);
  const std::vector<double> times = steady(120, 17, none);
  TapTempo whole(0, 2.0);
  TapTempo window(8, 2.0);
  for (const double t : times) {
    whole.tap(at_seconds(t));
    window.tap(at_seconds(t));
  }
  EXPECT_EQ(whole.taps(), 17);
  EXPECT_EQ(whole.count(), 17);
  EXPECT_EQ(window.taps(), 9) << "the last 8 beats";
  EXPECT_EQ(window.count(), 17);
  EXPECT_NEAR(whole.estimate()->bpm, 120, 1e-9);
}

TEST(TapBeats, AMissedOrADoubleTapMovesTheTempoByLessThanOneBPMAndStartsNoNewCount) {
  // At 120 BPM, the 5th, 9th or 16th tap missed, or a second key 40 ms
  // after it: the tempo shown from then on, against the same taps without
  // the fault.
  for (const bool missed : {true, false}) {
    for (const double sigma : kSigmas) {
      for (const std::uint64_t seed : kSeeds) {
        for (const std::size_t at : {4u, 8u, 15u}) {
          SCOPED_TRACE(testing::Message() << (missed ? "missed" : "double") << " sigma " << sigma
                                          << " seed " << seed << " tap " << at);
          Jitter jitter(sigma, seed);
          const std::vector<double> clean = steady(120, 24, jitter);
          std::vector<double> faulty = clean;
          const auto fault = faulty.begin() + static_cast<std::ptrdiff_t>(at);
          if (missed) {
            faulty.erase(fault);
          } else {
            faulty.insert(fault + 1, clean[at] + 0.040);
          }
          const Shown before = tap_all(clean);
          const Shown after = tap_all(faulty);
          EXPECT_EQ(after.count, missed ? 23 : 24) << "no new count";
          EXPECT_EQ(after.ignored, missed ? 0 : 1);
          for (std::size_t i = at + 1; i < clean.size(); ++i) {
            EXPECT_NEAR(after.bpm[missed ? i - 1 : i + 1], before.bpm[i], 1.0) << "tap " << i;
          }
        }
      }
    }
  }
  // Numbered across the gap: the newest tap is on beat 9 of 9 taps.
  TapTempo tempo(0, 2.0);
  for (const double t : {0.0, 0.5, 1.0, 1.5, 2.0, 2.5, 3.5, 4.0, 4.5}) tempo.tap(at_seconds(t));
  EXPECT_EQ(tempo.beats()->newest_beat, 9);
  EXPECT_NEAR(tempo.estimate()->bpm, 120, 1e-9);
  EXPECT_NEAR(*tempo.estimate()->spread, 0, 1e-9);
}

TEST(TapBeats, TheFirstTapsAreNumberedAgainAsTheLaterOnesShowTheBeat) {
  // A double tap right after the first tap, and a missed third tap: wrong
  // at first, where the beat is not known yet, and numbered once it is.
  Jitter none(0, 0);
  std::vector<double> times = steady(120, 12, none);
  times.insert(times.begin() + 1, 0.040);
  const Shown doubled = tap_all(times);
  EXPECT_EQ(doubled.ignored, 1);
  EXPECT_NEAR(doubled.bpm.back(), 120, 1e-9);

  times = steady(120, 12, none);
  times.erase(times.begin() + 2);
  TapTempo tempo(0, 2.0);
  for (const double t : times) tempo.tap(at_seconds(t));
  EXPECT_EQ(tempo.beats()->newest_beat, 11);
  EXPECT_NEAR(tempo.estimate()->bpm, 120, 1e-9);
}

TEST(TapBeats, AChangeOfTempoShowsByTheFourthTapAtTheNewOne) {
  // 12 taps at the old tempo; its last is the first at the new one.
  for (const double sigma : kSigmas) {
    for (const std::uint64_t seed : kSeeds) {
      for (const auto& [from, to] : {std::pair{120.0, 90.0}, std::pair{90.0, 120.0},
                                     std::pair{120.0, 60.0}, std::pair{120.0, 240.0}}) {
        SCOPED_TRACE(testing::Message()
                     << from << " to " << to << " sigma " << sigma << " seed " << seed);
        Jitter jitter(sigma, seed);
        std::vector<double> times = steady(from, 12, jitter);
        const std::vector<double> after = steady(to, 4, jitter, 11 * 60 / from + 60 / to);
        times.insert(times.end(), after.begin(), after.end() - 1);
        TapTempo tempo(0, 2.0);
        for (const double t : times) tempo.tap(at_seconds(t));
        EXPECT_EQ(tempo.count(), 4) << "a count of its own";
        EXPECT_NEAR(tempo.estimate()->bpm, to, 0.05 * to);
      }
    }
  }
}

TEST(TapBeats, ADriftFrom120To126BPMOver32TapsLagsByAtMostOneBPM) {
  for (const double sigma : kSigmas) {
    for (const std::uint64_t seed : kSeeds) {
      SCOPED_TRACE(testing::Message() << "sigma " << sigma << " seed " << seed);
      Jitter jitter(sigma, seed);
      std::vector<double> times = {0};
      for (int i = 1; i < 32; ++i) times.push_back(times.back() + 60 / (120 + 6.0 * i / 31));
      for (double& t : times) t += jitter.next();
      const Shown shown = tap_all(times);
      EXPECT_NEAR(shown.bpm.back(), 126, 1.0);
      EXPECT_EQ(shown.count, 32) << "a drift is no change";
    }
  }
}

TEST(TapBeats, SteadyJitteredTapsStartNoNewCount) {
  for (const double bpm : {60.0, 120.0, 240.0}) {
    for (const std::uint64_t seed : kSeeds) {
      SCOPED_TRACE(testing::Message() << bpm << " BPM seed " << seed);
      Jitter jitter(0.020, seed);
      const Shown shown = tap_all(steady(bpm, 64, jitter));
      EXPECT_EQ(shown.count, 64);
      EXPECT_EQ(shown.ignored, 0);
      EXPECT_NEAR(shown.bpm.back(), bpm, 0.02 * bpm);
    }
  }
}

TEST(TapBeats, TheBeatsFollowTheFitsLine) {
  TapTempo tempo(0, 2.0);
  EXPECT_FALSE(tempo.beats());
  tempo.tap(at_seconds(0));
  EXPECT_FALSE(tempo.beats());
  // 10 ms late, then 10 ms early: the line lies between them.
  for (const double t : {0.51, 0.99, 1.5}) tempo.tap(at_seconds(t));
  const std::optional<BeatLine> beats = tempo.beats();
  ASSERT_TRUE(beats);
  EXPECT_EQ(beats->newest_beat, 3);
  EXPECT_NEAR(beats->seconds_per_beat, 0.498, 1e-9);
  EXPECT_NEAR(std::chrono::duration<double>(beats->newest_time - at_seconds(1.497)).count(), 0,
              1e-9);
  TapTempo same_moment(0, 2.0);
  same_moment.tap(at_seconds(1));
  same_moment.tap(at_seconds(1));
  EXPECT_FALSE(same_moment.beats()) << "no beat to show";
}

TEST(TapBeats, AVeryLongCountKeepsItsLatestTaps) {
  TapTempo tempo(0, 2.0);
  for (int i = 0; i < 1100; ++i) tempo.tap(at_seconds(i * 0.25));
  EXPECT_EQ(tempo.count(), 1100);
  EXPECT_EQ(tempo.taps(), 1024);
  EXPECT_NEAR(tempo.estimate()->bpm, 240, 1e-6);
  EXPECT_EQ(tempo.beats()->newest_beat, 1099);
}

TEST(TapBeats, AFloodOfIgnoredTapsKeepsTheBeatsAndItsLatestTaps) {
  // A key held down within a quarter of a slow beat: every repeat ignored.
  TapTempo tempo(0, 3600);
  for (int i = 0; i < 5; ++i) tempo.tap(at_seconds(i * 100.0));
  for (int i = 1; i <= 2000; ++i) tempo.tap(at_seconds(400 + i * 0.01));
  EXPECT_EQ(tempo.count(), 5);
  EXPECT_EQ(tempo.ignored(), 2000);
  EXPECT_NEAR(tempo.estimate()->bpm, 0.6, 1e-9);
  tempo.tap(at_seconds(500));
  EXPECT_EQ(tempo.count(), 6);
  EXPECT_NEAR(tempo.estimate()->bpm, 0.6, 1e-9);
}

}  // namespace
}  // namespace bpm
