// The tap mode's plain lines for a terminal that moves no cursor.
#include "tap/tap_log.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace bpm {
namespace {

using Lines = std::vector<std::string>;

TEST(TapLog, TheInstructionOnceThenALineForEachChangeOfTheCount) {
  TapLog log;
  const TerminalSize size{80, 24};
  EXPECT_EQ(log.update(Lines{"Tap", "tap to start"}, size), "Tap\ntap to start\n");
  EXPECT_EQ(log.update(Lines{"Tap", "tap to start"}, size), "") << "nothing new";
  EXPECT_EQ(log.update(Lines{"Tap", "1 tap, keep tapping"}, size), "1 tap, keep tapping\n");
  // The delays below the count are left to the answer.
  EXPECT_EQ(log.update(Lines{"Tap", "120.0 BPM from 2 taps", " 500 ms delay"}, size),
            "120.0 BPM from 2 taps\n");
  // After a stop the count is said again; a narrower instruction is not.
  log.forget();
  EXPECT_EQ(log.update(Lines{"Tp", "120.0 BPM from 2 taps"}, size), "120.0 BPM from 2 taps\n");
  EXPECT_EQ(log.erase(), "");
  EXPECT_EQ(log.leave(), "");
}

TEST(TapLog, LinesAreCutToTheWidthAndCarryNoControl) {
  TapLog log;
  EXPECT_EQ(log.update(Lines{"0123456789abc", "a\x1b[2J\xc3\xa9"}, TerminalSize{10, 5}),
            "012345678\na?[2J??\n");
}

}  // namespace
}  // namespace bpm
