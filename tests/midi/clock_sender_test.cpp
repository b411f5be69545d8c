// The clock sender's arithmetic that needs no sequencer: the queue's tempo
// of a BPM.
#include "midi/clock_sender.hpp"

#include <gtest/gtest.h>

namespace bpm {
namespace {

TEST(ClockSender, TheQueueTempoIsTheQuarterNoteInMicroseconds) {
  // Rounded to the microsecond: at most a 5e-6 part of the beat at 300 BPM.
  const std::pair<double, unsigned> cases[] = {
      {60, 1'000'000}, {120, 500'000},  {120.5, 497'925}, {93.7, 640'342},
      {300, 200'000},  {1, 60'000'000}, {32764, 1'831},
  };
  for (const auto& [bpm, microseconds] : cases) {
    EXPECT_EQ(microseconds_per_quarter(bpm), microseconds) << bpm;
  }
}

}  // namespace
}  // namespace bpm
