// The tempo of a followed clock from its ticks: steady, jittered, changed.
#include "clock/clock_tempo.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

namespace bpm {
namespace {

/// Tick times at a tempo from `start`, each moved by up to `jitter`
/// seconds, the same pseudo-random way on every run.
std::vector<double> ticks_at(double bpm, int count, double start = 0, double jitter = 0) {
  std::vector<double> times;
  std::uint32_t state = 12345;
  for (int i = 0; i < count; ++i) {
    state = state * 1664525u + 1013904223u;
    const double wobble = (static_cast<double>(state >> 8) / (1 << 24) * 2 - 1) * jitter;
    times.push_back(start + i * 60 / (24 * bpm) + wobble);
  }
  return times;
}

void feed(ClockTempo& tempo, const std::vector<double>& times) {
  for (const double t : times) tempo.tick(t);
}

TEST(ClockTempo, IsTheTempoOfTheTicksOnceAQuarterBeatHasCome) {
  struct Case {
    double bpm;
    double jitter;
    double tolerance;
  };
  // Steady ticks give the tempo to the digit; a millisecond of jitter on
  // each tick still leaves two beats' fit within a twentieth of a BPM.
  const Case cases[] = {{93.7, 0, 1e-9}, {120.5, 0, 1e-9},    {300, 0, 1e-9},
                        {1, 0, 1e-9},    {93.7, 0.001, 0.05}, {140, 0.001, 0.05}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bpm);
    ClockTempo tempo;
    const std::vector<double> times = ticks_at(c.bpm, 48, 10, c.jitter);
    for (std::size_t i = 0; i < times.size(); ++i) {
      tempo.tick(times[i]);
      EXPECT_EQ(tempo.bpm().has_value(), i >= 6) << i;
    }
    EXPECT_NEAR(*tempo.bpm(), c.bpm, c.tolerance);
    EXPECT_NEAR(*tempo.beat_seconds(), 60 / c.bpm, c.tolerance);
    EXPECT_EQ(tempo.last_tick(), times.back());
  }
}

TEST(ClockTempo, AChangeOfTempoShowsWithinABeatAndASmallOneWithinTwo) {
  struct Change {
    double from, to;
    /// The beats of the new tempo after which it shows.
    int beats;
  };
  // A change of more than 2 % starts the window again; a smaller one is
  // taken as jitter until the window holds the new tempo alone. The ticks
  // wobble by a tenth of a millisecond, as a sequencer's own clock does.
  const Change changes[] = {{93.7, 140, 1}, {140, 93.7, 1}, {120, 123, 1}, {120, 121, 2}};
  for (const Change& c : changes) {
    SCOPED_TRACE(testing::Message() << c.from << " to " << c.to);
    ClockTempo tempo;
    const std::vector<double> before = ticks_at(c.from, 96, 0, 0.0001);
    feed(tempo, before);
    const double change = before.back() + 60 / (24 * c.to);
    feed(tempo, ticks_at(c.to, 24 * c.beats, change, 0.0001));
    ASSERT_TRUE(tempo.bpm());
    EXPECT_NEAR(*tempo.bpm(), c.to, 0.05);
  }
}

TEST(ClockTempo, AStartOverForgetsTheTicks) {
  ClockTempo tempo;
  feed(tempo, ticks_at(120, 48));
  tempo.start_over();
  EXPECT_FALSE(tempo.bpm());
  EXPECT_FALSE(tempo.last_tick());
  feed(tempo, ticks_at(60, 12, 100));
  EXPECT_NEAR(*tempo.bpm(), 60, 1e-9);
}

}  // namespace
}  // namespace bpm
