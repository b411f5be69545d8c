// The line and the parabola through taps numbered by beats.
#include "delays/beat_fit.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace bpm {
namespace {

std::vector<NumberedTap> taps_of(const std::vector<double>& beats,
                                 const std::vector<double>& seconds) {
  std::vector<NumberedTap> taps;
  for (std::size_t i = 0; i < beats.size(); ++i) taps.push_back({beats[i], seconds[i]});
  return taps;
}

TEST(FitBeatLine, TheSlopeAgainstTheBeatsNotTheTaps) {
  const struct {
    const char* name;
    std::vector<double> beats;
    std::vector<double> seconds;
    double slope;
    double newest;
    double standard_error;
  } cases[] = {
      {"two taps", {0, 1}, {3.0, 3.5}, 0.5, 3.5, 0},
      // A missed tap: the fifth tap falls on beat 5, the line is unbroken.
      {"a beat skipped", {0, 1, 2, 3, 5, 6}, {0, 0.5, 1.0, 1.5, 2.5, 3.0}, 0.5, 3.0, 0},
      // Residuals 1/6, -1/3, 1/6: sqrt(1/6 / (3 - 2) / 2).
      {"three taps off a line", {0, 1, 2}, {0, 1, 3}, 1.5, 17.0 / 6, 0.28867513459481287},
      // A clock up for a day, a count long under way: the jitter's digits stay.
      {"large times and beats",
       {1000, 1001, 1002, 1003},
       {86400.0, 86400.5, 86401.0, 86401.5},
       0.5,
       86401.5,
       0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<NumberedTap> taps = taps_of(c.beats, c.seconds);
    const std::optional<BeatFit> fit = fit_beat_line(taps);
    ASSERT_TRUE(fit);
    EXPECT_NEAR(fit->seconds_per_beat, c.slope, 1e-12);
    EXPECT_NEAR(fit->newest_seconds, c.newest, 1e-9);
    EXPECT_NEAR(fit->standard_error, c.standard_error, 1e-12);
    EXPECT_EQ(fit->taps, taps.size());
  }
  EXPECT_FALSE(fit_beat_line(taps_of({0}, {1})));
  EXPECT_FALSE(fit_beat_line(taps_of({2, 2}, {1, 2}))) << "one beat";
}

TEST(FitBeatCurve, ABendingTempoStandsOutAndItsSlopeIsTheNewestTaps) {
  // Seconds per beat growing steadily from 0.5: t = 0.5 k + 0.002 k^2, whose
  // slope at beat 9 is 0.536.
  std::vector<double> beats;
  std::vector<double> bent;
  std::vector<double> straight;
  for (int k = 0; k < 10; ++k) {
    beats.push_back(k);
    bent.push_back(0.5 * k + 0.002 * k * k);
    // Off the line by a few ms, alternately.
    straight.push_back(0.5 * k + (k % 2 == 0 ? 0.003 : -0.003));
  }
  const std::optional<BeatCurve> curve = fit_beat_curve(taps_of(beats, bent));
  ASSERT_TRUE(curve);
  EXPECT_NEAR(curve->at_newest.seconds_per_beat, 0.536, 1e-9);
  EXPECT_NEAR(curve->at_newest.newest_seconds, 4.5 + 0.162, 1e-9);
  EXPECT_NEAR(curve->beat_change, 0.036, 1e-9);
  EXPECT_GT(curve->bend_significance, 1e6) << "the taps lie on the parabola";

  const std::optional<BeatCurve> jittered = fit_beat_curve(taps_of(beats, straight));
  ASSERT_TRUE(jittered);
  EXPECT_LT(jittered->bend_significance, 2) << "jitter alone is no bend";
  EXPECT_NEAR(jittered->at_newest.jitter, 0.0033, 0.0005);

  EXPECT_FALSE(fit_beat_curve(taps_of({0, 1, 2}, {0, 1, 2}))) << "three taps";
  EXPECT_FALSE(fit_beat_curve(taps_of({0, 0, 1, 1}, {0, 0, 1, 1}))) << "two beats";
}

}  // namespace
}  // namespace bpm
