// Which clock the follower follows when more than one sends to its port.
#include "clock/clock_source.hpp"

#include <gtest/gtest.h>

namespace bpm {
namespace {

// Sets only the kind and the sender, and leaves the event's other fields at their defaults.
MidiEvent from(MidiEvent::Kind kind, PortAddress port) {
  MidiEvent made;
  made.kind = kind;
  made.from = port;
  return made;
}

using Kind = MidiEvent::Kind;
constexpr PortAddress kFirst{129, 0}, kSecond{130, 0};

TEST(ClockSource, OnTheOwnPortTheFirstClockIsFollowedAndTheOthersCounted) {
  ClockSource source(std::nullopt);
  EXPECT_EQ(source.clocks(), 0u);
  // A start is enough to make its sender the followed clock; no tick has to come first.
  EXPECT_TRUE(source.follows(from(Kind::start, kFirst)));
  EXPECT_TRUE(source.follows(from(Kind::tick, kFirst)));
  EXPECT_FALSE(source.follows(from(Kind::tick, kSecond)));
  EXPECT_FALSE(source.follows(from(Kind::stop, kSecond)));
  EXPECT_TRUE(source.follows(from(Kind::tick, kFirst)));
  // Senders are counted, not events: five events from two ports make two clocks.
  EXPECT_EQ(source.clocks(), 2u);
  EXPECT_EQ(source.followed(), kFirst);
  // Notes are no clock.
  EXPECT_FALSE(source.follows(from(Kind::note_on, PortAddress{131, 0})));
  EXPECT_EQ(source.clocks(), 2u);
}

TEST(ClockSource, AClockGoneLeavesTheNextToArriveFollowed) {
  // A client that goes is named with port -1, which stands for all its ports, while a
  // disconnection names the exact port. Both must drop the followed clock.
  for (const MidiEvent& going :
       {from(Kind::gone, PortAddress{kFirst.client, -1}), from(Kind::disconnected, kFirst)}) {
    ClockSource source(std::nullopt);
    source.follows(from(Kind::tick, kFirst));
    source.follows(from(Kind::tick, kSecond));
    EXPECT_FALSE(source.follows(going));
    EXPECT_EQ(source.clocks(), 1u);
    // The second clock is known and still counted, but it is not promoted at once; its own next
    // event makes it the followed one. It was counted before, so the count stays at 1.
    EXPECT_FALSE(source.followed());
    EXPECT_TRUE(source.follows(from(Kind::tick, kSecond)));
    EXPECT_EQ(source.followed(), kSecond);
    EXPECT_EQ(source.clocks(), 1u);
  }
}

TEST(ClockSource, WithAPortGivenOnlyItsClockCounts) {
  ClockSource source(kSecond);
  // With a port given, coming first earns nothing: the other clock is neither followed nor
  // counted.
  EXPECT_FALSE(source.follows(from(Kind::tick, kFirst)));
  EXPECT_TRUE(source.follows(from(Kind::tick, kSecond)));
  EXPECT_EQ(source.followed(), kSecond);
  EXPECT_EQ(source.clocks(), 1u);
}

}  // namespace
}  // namespace bpm
