// The beats of a followed clock: every 24th tick from Start, the count kept
// through Stop and Continue, each placed back from the latest tick.
#include "clock/clock_beats.hpp"

#include <gtest/gtest.h>

#include <chrono>

namespace bpm {
namespace {

using std::chrono::milliseconds;

TEST(ClockBeats, ABeatIsEvery24thTickFromStartPlacedBackFromTheLatest) {
  ClockBeats beats;
  EXPECT_FALSE(beats.line(milliseconds(0), 0.5));
  const TapTime latest = milliseconds(10'000);
  // Ticks counted, the latest tick's beat, and how far back it lies (a
  // tick is 500 / 24 ms at 120 BPM).
  const struct {
    int ticks;
    std::int64_t beat;
    double ticks_back;
  } cases[] = {{1, 0, 0}, {24, 0, 23}, {25, 1, 0}, {30, 1, 5}, {97, 4, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ticks);
    beats.start();
    for (int i = 0; i < c.ticks; ++i) beats.tick();
    const std::optional<BeatLine> line = beats.line(latest, 0.5);
    ASSERT_TRUE(line);
    EXPECT_EQ(line->newest_beat, c.beat);
    EXPECT_NEAR(std::chrono::duration<double>(latest - line->newest_time).count(),
                c.ticks_back * 0.5 / 24, 1e-9);
    EXPECT_EQ(line->seconds_per_beat, 0.5);
  }
  // No tempo yet, no beats.
  EXPECT_FALSE(beats.line(latest, 0));
}

}  // namespace
}  // namespace bpm
