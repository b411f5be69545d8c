// The follower's reading of a clock, fed with tick times made here: steady,
// with a hardware clock's jitter, with a change of tempo, a late tick and a
// lost one.
#include "clock/clock_reading.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace bpm {
namespace {

/// The same normally distributed jitter on every run and every machine.
class Jitter {
 public:
  Jitter(double sigma, std::uint64_t seed) : sigma_(sigma), state_(seed * 2654435761u + 1) {}
  double next() {
    const double u1 = (static_cast<double>(draw()) + 1) / 4294967297.0;
    const double u2 = static_cast<double>(draw()) / 4294967296.0;
    return sigma_ * std::sqrt(-2 * std::log(u1)) * std::cos(2 * M_PI * u2);
  }

 private:
  std::uint32_t draw() {
    state_ = state_ * 6364136223846793005u + 1442695040888963407u;
    return static_cast<std::uint32_t>(state_ >> 32);
  }
  double sigma_;
  std::uint64_t state_;
};

struct Segment {
  double bpm;
  double beats;
};

/// Tick times for the segments in turn from `start`, each moved by the
/// jitter: a clock's own ticks, as they arrive.
std::vector<double> ticks(std::vector<Segment> segments, double sigma, std::uint64_t seed,
                          double start = 10) {
  Jitter jitter(sigma, seed);
  std::vector<double> times;
  double at = start;
  for (const Segment& segment : segments) {
    const int count = static_cast<int>(std::lround(segment.beats * 24));
    for (int i = 0; i < count; ++i, at += 60 / (24 * segment.bpm)) {
      times.push_back(at + jitter.next());
    }
  }
  std::sort(times.begin(), times.end());
  return times;
}

/// What the reading showed, each with the time of the tick that changed it.
struct Shown {
  double at;
  std::string tempo;
};

std::vector<Shown> follow(ClockReading& reading, const std::vector<double>& times) {
  std::vector<Shown> shown;
  for (const double at : times) {
    if (reading.tick(at)) shown.push_back({at, *reading.shown()});
  }
  return shown;
}

double value(const std::string& tempo) {
  return std::stod(tempo);
}

TEST(ClockReading, ShowsTheTempoOfSteadyTicksOnceTheySpanABeat) {
  struct Case {
    double bpm;
    int places;
    std::string shown;
  };
  const Case cases[] = {{93.7, 1, "93.7"},   {120, 1, "120.0"},    {174, 1, "174.0"},
                        {300, 1, "300.0"},   {20, 1, "20.0"},      {120.4, 0, "120"},
                        {93.7, 3, "93.700"}, {133.33, 2, "133.33"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bpm);
    ClockReading reading(c.places);
    const std::vector<double> times = ticks({{c.bpm, 4}}, 0, 1);
    for (std::size_t i = 0; i < times.size(); ++i) {
      const bool changed = reading.tick(times[i]);
      // The 25th tick ends the first beat.
      EXPECT_EQ(changed, i == 24) << i;
      EXPECT_EQ(reading.shown().has_value(), i >= 24) << i;
    }
    EXPECT_EQ(reading.shown(), c.shown);
    EXPECT_NEAR(*reading.beat_seconds(), 60 / c.bpm, 1e-9);
    EXPECT_EQ(reading.changes_found(), 0);
  }
}

TEST(ClockReading, AJitteringClockShowsASteadyTempo) {
  struct Case {
    double bpm;
    double sigma;
    /// How far the tempo shown may be off once the clock has run four beats.
    double tolerance;
  };
  // Jitter of 0.5 ms and 2 ms a tick, as hardware clocks have: the value
  // shown changes a few times while the fit takes in more ticks, and then
  // stays. (How near it is after two beats, against the plain fit of two
  // beats, is measured by bench/midi_clock.py.)
  const Case cases[] = {{93.7, 0.0005, 0.1}, {120, 0.0005, 0.1}, {140, 0.0005, 0.1},
                        {174, 0.0005, 0.1},  {93.7, 0.002, 0.2}, {120, 0.002, 0.2},
                        {140, 0.002, 0.3},   {174, 0.002, 0.3}};
  for (const Case& c : cases) {
    for (std::uint64_t seed = 1; seed <= 5; ++seed) {
      SCOPED_TRACE(testing::Message() << c.bpm << " BPM, sigma " << c.sigma << ", seed " << seed);
      ClockReading reading(1);
      const std::vector<double> times = ticks({{c.bpm, 30 * c.bpm / 60}}, c.sigma, seed);
      const std::vector<Shown> shown = follow(reading, times);
      ASSERT_FALSE(shown.empty());
      const double two_beats = times.front() + 2 * 60 / c.bpm;
      const double four_beats = times.front() + 4 * 60 / c.bpm;
      int changes = 0;
      for (std::size_t i = 0; i < shown.size(); ++i) {
        const bool standing = i + 1 == shown.size() || shown[i + 1].at > four_beats;
        if (shown[i].at > two_beats) ++changes;
        if (standing) {
          EXPECT_NEAR(value(shown[i].tempo), c.bpm, c.tolerance) << shown[i].at;
        }
      }
      EXPECT_LE(changes, 3);
      EXPECT_NEAR(value(shown.back().tempo), c.bpm, 0.1);
    }
  }
}

TEST(ClockReading, AChangeOfTempoShowsWithinTwoBeatsOrFourWithMoreJitter) {
  struct Step {
    double from, to, sigma;
    /// Beats of the new tempo within which it shows, within 0.2 BPM, for good.
    double beats;
  };
  const Step steps[] = {{120, 140, 0, 1},      {120, 140, 0.0005, 2},  {140, 120, 0.0005, 2},
                        {120, 121, 0.0005, 2}, {93.7, 174, 0.0005, 2}, {120, 140, 0.002, 4},
                        {140, 120, 0.002, 4},  {174, 93.7, 0.002, 4}};
  for (const Step& s : steps) {
    for (std::uint64_t seed = 1; seed <= 5; ++seed) {
      SCOPED_TRACE(testing::Message()
                   << s.from << " to " << s.to << ", sigma " << s.sigma << ", seed " << seed);
      ClockReading reading(1);
      const std::vector<double> times = ticks({{s.from, 12}, {s.to, 12}}, s.sigma, seed, 0);
      const double change = 12 * 60 / s.from;
      const std::vector<Shown> shown = follow(reading, times);
      // The first value after the change from which on every one is near.
      double settled = -1;
      for (const Shown& one : shown) {
        if (one.at <= change) continue;
        if (std::abs(value(one.tempo) - s.to) > 0.2) {
          settled = -1;
        } else if (settled < 0) {
          settled = one.at;
        }
      }
      ASSERT_GE(settled, 0);
      EXPECT_LT(settled - change, s.beats * 60 / s.to);
      EXPECT_GE(reading.changes_found(), 1);
    }
  }
}

TEST(ClockReading, ALateTickOrALostOneLeavesTheTempoShown) {
  // A tick held up 8 ms on its way, then the clock on time; and a tick that
  // never came, which moves every later tick one index on.
  for (const bool lost : {false, true}) {
    SCOPED_TRACE(lost ? "lost" : "late");
    ClockReading reading(1);
    std::vector<double> times = ticks({{120, 20}}, 0.0005, 3);
    if (lost) {
      times.erase(times.begin() + 240);
    } else {
      times[240] += 0.008;
    }
    const std::vector<Shown> shown = follow(reading, times);
    for (const Shown& one : shown) {
      if (one.at > times[240]) {
        EXPECT_EQ(one.tempo, "120.0") << one.at;
      }
    }
    EXPECT_EQ(reading.shown(), "120.0");
  }
}

TEST(ClockReading, AStartOverKeepsTheTempoShownUntilTheNewTicksTellAnother) {
  ClockReading reading(1);
  follow(reading, ticks({{120, 4}}, 0, 1, 0));
  reading.start_over();
  EXPECT_FALSE(reading.last_tick());
  EXPECT_FALSE(reading.estimate());
  EXPECT_EQ(reading.shown(), "120.0");
  // The same tempo after a pause: nothing changes.
  EXPECT_TRUE(follow(reading, ticks({{120, 2}}, 0, 1, 100)).empty());
  reading.start_over();
  // Another one shows within a quarter of a beat.
  const std::vector<Shown> shown = follow(reading, ticks({{90, 2}}, 0, 1, 200));
  ASSERT_FALSE(shown.empty());
  EXPECT_LT(shown.front().at - 200, 60 / 90.0 / 4 + 1e-9);
  EXPECT_EQ(reading.shown(), "90.0");
}

TEST(ClockReading, TheLinePutsTheLatestTickNearerItsTimeThanTheJitteredTick) {
  // 2 ms of jitter at 120 BPM: the beat light takes the line's time.
  constexpr double kSigma = 0.002;
  const std::vector<double> times = ticks({{120, 8}}, kSigma, 3, 0);
  ClockReading reading(1);
  double squares = 0;
  int counted = 0;
  for (std::size_t i = 0; i < times.size(); ++i) {
    reading.tick(times[i]);
    const std::optional<double> fitted = reading.fitted_last_tick();
    if (i < 6) {
      EXPECT_FALSE(fitted) << i;
    }
    if (i < 24 || !fitted) continue;
    const double off = *fitted - static_cast<double>(i) * 60 / (24 * 120.0);
    squares += off * off;
    ++counted;
  }
  ASSERT_GT(counted, 100);
  EXPECT_LT(std::sqrt(squares / counted), kSigma / 2);
}

TEST(ClockReading, TicksAtOneMomentGiveNoTempo) {
  ClockReading reading(1);
  for (int i = 0; i < 48; ++i) EXPECT_FALSE(reading.tick(5));
  EXPECT_FALSE(reading.estimate());
  EXPECT_FALSE(reading.shown());
}

}  // namespace
}  // namespace bpm
