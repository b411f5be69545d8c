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

TapTime at_ms(double ms) {
  return TapTime(std::llround(ms * 1e6));
}

/// Taps every `interval` ms from `first`, `count` of them.
std::vector<double> steady(int count, double interval, double first = 0) {
  std::vector<double> times;
  for (int i = 0; i < count; ++i) times.push_back(first + i * interval);
  return times;
}

std::vector<double> joined(std::vector<double> a, const std::vector<double>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

struct TapCase {
  const char* name;
  std::vector<double> tap_ms;
  int samples = 8;
  double reset_seconds = 2.0;
  int taps;
  std::optional<double> bpm;
};

TEST(TapTempo, TheMeanOfTheLatestIntervalsSinceTheLastPause) {
  const double inf = std::numeric_limits<double>::infinity();
  const TapCase cases[] = {
      {"no tap", {}, 8, 2.0, 0, std::nullopt},
      {"a single tap", {1000}, 8, 2.0, 1, std::nullopt},
      {"steady at 500 ms", steady(9, 500), 8, 2.0, 9, 120.0},
      {"steady, more taps than the window", steady(17, 500), 8, 2.0, 9, 120.0},
      // Only the first and the last tap of the window move the mean: the
      // jitter between them cancels out.
      {"jittered inside, 480 ms from end to end",
       {0, 482, 955, 1447, 1915, 2409, 2880, 3371, 3840},
       8,
       2.0,
       9,
       125.0},
      {"jittered at the ends",
       {7, 482, 955, 1447, 1915, 2409, 2880, 3371, 3852},
       8,
       2.0,
       9,
       8 * 60000.0 / 3845},
      {"the window leaves a slower start behind", joined(steady(3, 1000), steady(9, 500, 3000)), 8,
       2.0, 9, 120.0},
      {"a pause longer than the reset starts a new count",
       joined(steady(3, 400), steady(3, 500, 3500)), 8, 2.0, 3, 120.0},
      {"a pause of just the reset does not", {0, 2000}, 8, 2.0, 2, 30.0},
      {"a shorter reset", {0, 400, 1000, 1500}, 8, 0.5, 2, 120.0},
      {"a window of two intervals", {0, 1000, 1500, 2000}, 2, 2.0, 3, 120.0},
      {"a window of one interval", {0, 1000, 1250}, 1, 2.0, 2, 240.0},
      {"too slow to be a tempo", {0, 70000}, 8, 3600.0, 2, 60000.0 / 70000},
      {"too fast to be a tempo", {0, 1}, 8, 2.0, 2, 60000.0},
      {"taps at the same moment", {5, 5}, 8, 2.0, 2, inf},
  };
  for (const TapCase& c : cases) {
    SCOPED_TRACE(c.name);
    TapTempo tempo(c.samples, c.reset_seconds);
    for (const double ms : c.tap_ms) tempo.tap(at_ms(ms));
    EXPECT_EQ(tempo.taps(), c.taps);
    ASSERT_EQ(tempo.bpm().has_value(), c.bpm.has_value());
    if (c.bpm) {
      EXPECT_DOUBLE_EQ(*tempo.bpm(), *c.bpm);
    }
  }
}

TEST(TapTempo, StartingOverForgetsTheCount) {
  TapTempo tempo(8, 2.0);
  for (const double ms : steady(5, 300)) tempo.tap(at_ms(ms));
  tempo.start_over();
  EXPECT_EQ(tempo.taps(), 0);
  EXPECT_FALSE(tempo.bpm());
  tempo.tap(at_ms(1300));
  tempo.tap(at_ms(1800));
  EXPECT_EQ(tempo.taps(), 2);
  EXPECT_DOUBLE_EQ(*tempo.bpm(), 120.0);
}

TEST(TapTempo, TheWindowHoldsUpToSixtyFourIntervals) {
  TapTempo tempo(64, 2.0);
  for (const double ms : joined(steady(10, 250), steady(65, 500, 2750))) tempo.tap(at_ms(ms));
  EXPECT_EQ(tempo.taps(), 65);
  EXPECT_DOUBLE_EQ(*tempo.bpm(), 120.0);
}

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
