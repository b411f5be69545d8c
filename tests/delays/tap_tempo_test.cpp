// The tempo of the taps: which taps count, and the text it is shown as.
#include "delays/tap_tempo.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace bpm {
namespace {

// The rounding gives whole nanoseconds, so two times made from the same milliseconds compare equal
// exactly; the tests of count_ends() rely on this.
TapTime at_ms(double ms) {
  return TapTime(std::llround(ms * 1e6));
}

/// Taps every `interval` ms from `first`, `count` of them.
std::vector<double> steady(int count, double interval, double first = 0) {
  std::vector<double> times;
  // Each time is worked out from `first`, so rounding errors do not add up over a long run:
  // steady(3, 500, 3500) is 3500, 4000 and 4500.
  for (int i = 0; i < count; ++i) times.push_back(first + i * interval);
  return times;
}

// The second list must start after the first one ends, since nothing is sorted here. `a` is taken
// by value, so the caller's list stays as it is.
std::vector<double> joined(std::vector<double> a, const std::vector<double>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

/// Taps every `interval` ms from `first` to `last`, both included.
std::vector<double> steady_until(double first, double interval, double last) {
  std::vector<double> times;
  // The small allowance keeps a last tap that added-up rounding pushes just past `last`. `last` is
  // a bound that need not be hit: from 4666 by 666 up to 6000 gives 4666, 5332 and 5998. The
  // interval must be above zero, or the loop does not end.
  for (double t = first; t <= last + 1e-9; t += interval) times.push_back(t);
  return times;
}

// One sequence of taps and what must hold after its last one. The cases are filled in by position,
// so the order of the fields matters.
struct TapCase {
  const char* name;
  std::vector<double> tap_ms;
  int window = 8;
  double reset_seconds = 2.0;
  // The taps the fit uses, at most one more than `window`, which counts intervals: 17 steady taps
  // with a window of 8 give 9 here and 17 in `count`.
  int taps;
  int count;
  std::optional<double> bpm;
};

// Adds to whatever `tempo` already holds, so a second call carries on the same count unless the
// pause, a stop or a change of tempo ends it.
void tap_all(TapTempo& tempo, const std::vector<double>& tap_ms) {
  for (const double ms : tap_ms) tempo.tap(at_ms(ms));
}

// The tempo is 60000 over the least-squares slope of tap time against tap number. For the jittered
// case, the times weighted by -4 to 4 sum to 28859, and over 60, the sum of the squared weights,
// that is 480.983 ms. No range is imposed on the result: two taps at one moment give infinity.
TEST(TapTempo, TheFitOfTheLatestTapsOfTheCount) {
  const double inf = std::numeric_limits<double>::infinity();
  const TapCase cases[] = {
      {"no tap", {}, 8, 2.0, 0, 0, std::nullopt},
      {"a single tap", {1000}, 8, 2.0, 1, 1, std::nullopt},
      {"steady at 500 ms", steady(9, 500), 8, 2.0, 9, 9, 120.0},
      {"steady, more taps than the window", steady(17, 500), 8, 2.0, 9, 17, 120.0},
      // The slope of all nine taps, where the span from the first to the
      // last would give 8 * 60000 / 3845 = 124.837.
      {"jittered",
       {7, 482, 955, 1447, 1915, 2409, 2880, 3371, 3852},
       8,
       2.0,
       9,
       9,
       60000 / 480.98333333333335},
      {"jitter inside moves it too",
       {0, 482, 955, 1447, 1915, 2409, 2880, 3371, 3840},
       8,
       2.0,
       9,
       9,
       60000 / 480.65},
      {"a slower start is left behind", joined(steady(3, 1000), steady(9, 500, 3000)), 8, 2.0, 9, 9,
       120.0},
      {"a window of two intervals", {0, 1000, 1500, 2000}, 2, 2.0, 3, 4, 120.0},
      {"a window of one interval", {0, 1000, 1250}, 1, 2.0, 2, 3, 240.0},
      {"too slow to be a tempo", {0, 70000}, 8, 3600.0, 2, 2, 60000.0 / 70000},
      {"too fast to be a tempo", {0, 1}, 8, 2.0, 2, 2, 60000.0},
      {"taps at the same moment", {5, 5}, 8, 2.0, 2, 2, inf},
  };
  for (const TapCase& c : cases) {
    SCOPED_TRACE(c.name);
    TapTempo tempo(c.window, c.reset_seconds);
    tap_all(tempo, c.tap_ms);
    EXPECT_EQ(tempo.taps(), c.taps);
    EXPECT_EQ(tempo.count(), c.count);
    const std::optional<TapEstimate> estimate = tempo.estimate();
    // This must stay fatal: it ends the test before the lines below could read an estimate that is
    // not there.
    ASSERT_EQ(estimate.has_value(), c.bpm.has_value());
    if (c.bpm) {
      EXPECT_DOUBLE_EQ(estimate->bpm, *c.bpm);
    }
  }
}

// The limit itself still belongs to the count. At 20 BPM with the last tap at 6000, two beats
// reach to 12000: a tap there is the fourth of the count, one at 12001 is the first of a new one.
// The tap after a pause that is kept is fitted here as the next beat, so 0, 400, 800, 2800 has the
// slope 4400 / 5 = 880 ms.
TEST(TapTempo, APauseEndsTheCountOnceItOutlastsTheResetAndTwoBeats) {
  const TapCase cases[] = {
      {"a pause longer than the reset", joined(steady(3, 400), steady(3, 500, 3500)), 8, 2.0, 3, 3,
       120.0},
      {"a pause of just the reset", {0, 400, 800, 2800}, 8, 2.0, 4, 4, 60000 / 880.0},
      {"a shorter reset", {0, 200, 400, 1000, 1500}, 8, 0.5, 2, 2, 120.0},
      {"a longer reset", {0, 500, 1000, 3500}, 8, 5.0, 4, 4, 60000 / 1100.0},
      // Slow tempos with the default reset: before the second tap up to 6 s,
      // then two beats.
      {"10 BPM", {0, 6000, 12000, 18000}, 8, 2.0, 4, 4, 10.0},
      {"longer than 6 s before the second tap", {0, 6001}, 8, 2.0, 1, 1, std::nullopt},
      {"just two beats of 20 BPM", joined(steady(3, 3000), {12000}), 8, 2.0, 4, 4, 60000 / 3900.0},
      {"more than two beats of 20 BPM", joined(steady(3, 3000), {12001}), 8, 2.0, 1, 1,
       std::nullopt},
  };
  for (const TapCase& c : cases) {
    SCOPED_TRACE(c.name);
    TapTempo tempo(c.window, c.reset_seconds);
    tap_all(tempo, c.tap_ms);
    EXPECT_EQ(tempo.taps(), c.taps);
    EXPECT_EQ(tempo.count(), c.count);
    const std::optional<TapEstimate> estimate = tempo.estimate();
    ASSERT_EQ(estimate.has_value(), c.bpm.has_value());
    if (c.bpm) {
      EXPECT_NEAR(estimate->bpm, *c.bpm, 1e-9);
    }
  }
}

// With one tap there is no beat yet, so 6 s stands in for the two beats. At 120 BPM two beats are
// 1 s and the reset of 2 s wins; at 30 BPM they are 4 s and win over it.
TEST(TapTempo, TheCountEndsAtTheLastTapPlusTheLongestOfTheResetAndTwoBeats) {
  const struct {
    const char* name;
    std::vector<double> tap_ms;
    double reset_seconds;
    std::optional<double> ends_ms;
  } cases[] = {
      {"no tap", {}, 2.0, std::nullopt},
      {"one tap: 6 s", {1000}, 2.0, 7000},
      {"one tap, a longer reset", {1000}, 9.0, 10000},
      {"120 BPM: the reset", steady(4, 500), 2.0, 1500 + 2000},
      {"30 BPM: two beats", steady(4, 2000), 2.0, 6000 + 4000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TapTempo tempo(8, c.reset_seconds);
    tap_all(tempo, c.tap_ms);
    const std::optional<TapTime> ends = tempo.count_ends();
    ASSERT_EQ(ends.has_value(), c.ends_ms.has_value());
    if (c.ends_ms) {
      EXPECT_EQ(*ends, at_ms(*c.ends_ms));
    }
  }
}

// The new count takes in the last tap at the old tempo, where the first new interval begins: 4000,
// 4666, 5332 and 5998 make four taps. In the case off the first interval, 470 ms is 17.5 % over
// 400, but only about 8 % over the 435 ms fitted to the first three taps.
TEST(TapTempo, ThreeIntervalsOffTheBeatOnOneSideStartACountOfTheirOwn) {
  const TapCase cases[] = {
      // 120 to 90 BPM: the fourth tap at the new tempo shows it alone.
      {"slower", joined(steady(9, 500), steady_until(4666, 666, 6000)), 8, 2.0, 4, 4,
       60000 / 666.0},
      {"faster", joined(steady(9, 500), steady_until(4400, 400, 5200)), 8, 2.0, 4, 4, 150.0},
      {"two intervals off are not yet a change", joined(steady(9, 500), {4666, 5332}), 8, 2.0, 9,
       11, std::nullopt},
      {"off on either side are no change", joined(steady(9, 500), {4600, 5000, 5600, 6000}), 8, 2.0,
       9, 13, std::nullopt},
      {"14 % off is on the beat", joined(steady(9, 500), steady_until(4570, 570, 5710)), 8, 2.0, 9,
       12, std::nullopt},
      // Against the first interval alone the next three are 17.5 % off;
      // against the fit of three they are on the beat.
      {"off the first interval is no change",
       {0, 400, 870, 1340, 1810},
       8,
       2.0,
       5,
       5,
       std::nullopt},
      {"a change after a change",
       joined(joined(steady(5, 500), steady_until(2666, 666, 4664)), steady_until(5064, 400, 5864)),
       8, 2.0, 4, 4, 150.0},
  };
  for (const TapCase& c : cases) {
    SCOPED_TRACE(c.name);
    TapTempo tempo(c.window, c.reset_seconds);
    tap_all(tempo, c.tap_ms);
    EXPECT_EQ(tempo.taps(), c.taps);
    EXPECT_EQ(tempo.count(), c.count);
    // An empty `bpm` means here that the tempo is not checked, not that there is no estimate as in
    // the tests above.
    if (c.bpm) {
      EXPECT_NEAR(tempo.estimate()->bpm, *c.bpm, 1e-9);
    }
  }
}

// Two taps lie on their line exactly and leave no error to measure; the third gives the first one.
// The slope's relative error carries over to the tempo: 40 * 0.2887 / 1.5 = 7.698.
TEST(TapTempo, TheSpreadComesFromTheThirdTap) {
  TapTempo tempo(8, 2.0);
  tap_all(tempo, {0, 1000});
  EXPECT_FALSE(tempo.estimate()->spread);
  // This pause of 2 s equals both the reset and two beats, so the tap still joins the count.
  tempo.tap(at_ms(3000));
  // A slope of 1.5 s and its error of 0.2887 s: 40 BPM, 7.698 BPM.
  EXPECT_DOUBLE_EQ(tempo.estimate()->bpm, 40.0);
  EXPECT_NEAR(*tempo.estimate()->spread, 7.69800358919501, 1e-9);
  TapTempo steady_taps(8, 2.0);
  tap_all(steady_taps, steady(9, 500));
  EXPECT_NEAR(*steady_taps.estimate()->spread, 0.0, 1e-9);
}

TEST(TapTempo, AStopKeepsTheEstimateAndTheNextTapStartsANewCount) {
  // Taps to 2 s, stopped at 2.1 s and continued at 3 s, taps from 3.5 s:
  // the 1.5 s across the stop is no interval.
  TapTempo tempo(8, 2.0);
  tap_all(tempo, steady(5, 500));
  // Without this the tap at 3500 would join the old count, as 1.5 s is within the reset of 2 s.
  tempo.end_count();
  EXPECT_EQ(tempo.count_ends(), at_ms(2000)) << "already over";
  EXPECT_DOUBLE_EQ(tempo.estimate()->bpm, 120.0) << "Enter still takes it";
  EXPECT_EQ(tempo.taps(), 5);
  tap_all(tempo, steady(4, 500, 3500));
  EXPECT_EQ(tempo.taps(), 4);
  EXPECT_EQ(tempo.count(), 4);
  EXPECT_DOUBLE_EQ(tempo.estimate()->bpm, 120.0);

  // Stopped before any tap: the taps after it count as any.
  TapTempo fresh(8, 2.0);
  // Ending a count that has no taps must leave no mark on the next one.
  fresh.end_count();
  tap_all(fresh, steady(3, 500, 4000));
  EXPECT_EQ(fresh.count(), 3);
  EXPECT_EQ(fresh.count_ends(), at_ms(5000 + 2000));
}

TEST(TapTempo, StartingOverForgetsTheCount) {
  TapTempo tempo(8, 2.0);
  tap_all(tempo, steady(5, 300));
  // Unlike end_count(), this drops the estimate at once. The next tap comes only 100 ms after the
  // last one at 1200, so no pause could have separated them.
  tempo.start_over();
  EXPECT_EQ(tempo.taps(), 0);
  EXPECT_EQ(tempo.count(), 0);
  EXPECT_FALSE(tempo.estimate());
  EXPECT_FALSE(tempo.count_ends());
  tempo.tap(at_ms(1300));
  tempo.tap(at_ms(1800));
  EXPECT_EQ(tempo.taps(), 2);
  EXPECT_DOUBLE_EQ(tempo.estimate()->bpm, 120.0);
}

TEST(TapTempo, TheWindowHoldsUpToSixtyFourIntervals) {
  TapTempo tempo(64, 2.0);
  // The ten quicker taps come first so that there are more taps than the window holds; 64
  // intervals need 65 taps.
  tap_all(tempo, joined(steady(10, 250), steady(65, 500, 2750)));
  EXPECT_EQ(tempo.taps(), 65);
  EXPECT_NEAR(tempo.estimate()->bpm, 120.0, 1e-9);
}

// The limit applies to the value before rounding: 999999999.9 is shown as 1000000000, while 1e9
// itself has no text. Neither have infinity, NaN and negative values.
TEST(TapTempoText, RoundedToThePlacesAHalfToEven) {
  const double inf = std::numeric_limits<double>::infinity();
  const struct {
    double bpm;
    int places;
    std::optional<std::string> text;
  } cases[] = {
      {120.0, 1, "120.0"},
      {122.44, 1, "122.4"},
      {122.46, 1, "122.5"},
      // Halves exact in binary: to the even digit.
      {120.25, 1, "120.2"},
      {120.75, 1, "120.8"},
      {120.5, 0, "120"},
      {121.5, 0, "122"},
      {0.125, 2, "0.12"},
      {0.375, 2, "0.38"},
      // Not a half in binary: to the nearer, as the exact value lies.
      {120.05, 1, "120.0"},
      {122.4, 3, "122.400"},
      {99.9996, 3, "100.000"},
      {0.04, 1, "0.0"},
      {32764.04, 1, "32764.0"},
      {999999999.9, 0, "1000000000"},
      {1e9, 1, std::nullopt},
      {inf, 1, std::nullopt},
      {std::nan(""), 1, std::nullopt},
      {-1.0, 1, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(tempo_text(c.bpm, c.places), c.text) << c.bpm << " to " << c.places << " places";
  }
}

}  // namespace
}  // namespace bpm
