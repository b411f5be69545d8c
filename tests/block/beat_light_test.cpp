// The beat light: lit for a tenth of each beat of its line, the beat's
// number in the bar beside it, and the moment it next changes.
#include "block/beat_light.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <vector>

namespace bpm {

void PrintTo(const BeatLightState& state, std::ostream* out) {
  *out << "beat " << state.beat_in_bar << (state.lit ? " lit" : " unlit");
}

namespace {

TapTime at_ms(double ms) {
  return TapTime(static_cast<std::int64_t>(ms * 1e6));
}

/// 120 BPM, beat 5 (the second of a bar of four) at 1 s.
constexpr BeatLine kLine{5, TapTime(1'000'000'000), 0.5};

TEST(BeatLight, LitForATenthOfEachBeatWithItsNumberInTheBar) {
  BeatLight light(4);
  EXPECT_FALSE(light.show(at_ms(1000))) << "no line yet";
  light.follow(kLine);
  const struct {
    double ms;
    int beat_in_bar;
    bool lit;
    double next_change_ms;
  } moments[] = {
      {1000, 2, true, 1050},
      {1049, 2, true, 1050},
      {1050, 2, false, 1500},
      {1499, 2, false, 1500},
      {1500, 3, true, 1550},
      {2000, 4, true, 2050},
      {2500, 1, true, 2550},
      {2510, 1, true, 2550},
      // Woken late, past the light of a beat: its number, unlit.
      {3080, 2, false, 3500},
  };
  for (const auto& m : moments) {
    SCOPED_TRACE(m.ms);
    EXPECT_EQ(light.show(at_ms(m.ms)), (BeatLightState{m.beat_in_bar, m.lit}));
    EXPECT_EQ(light.next_change(), at_ms(m.next_change_ms));
  }
}

TEST(BeatLight, AWaitUntilTheNextChangeAlwaysWakesToAChange) {
  // Beats that fall between the clock's nanoseconds.
  BeatLight light(3);
  light.follow(BeatLine{0, TapTime(123'456'789), 0.4567891234});
  std::optional<BeatLightState> before = light.show(TapTime(123'456'789));
  for (int change = 0; change < 1000; ++change) {
    const TapTime next = *light.next_change();
    const std::optional<BeatLightState> after = light.show(next);
    ASSERT_NE(after, before) << "change " << change;
    before = after;
  }
}

TEST(BeatLight, ABeatShownIsNotLitAgainWhenTheLineMovesLater) {
  BeatLight light(4);
  light.follow(kLine);
  EXPECT_TRUE(light.show(at_ms(1500))->lit);  // beat 6
  EXPECT_FALSE(light.show(at_ms(1560))->lit);
  // A tap puts beat 6 at 1.52 s: it was shown already.
  light.follow(BeatLine{6, at_ms(1520), 0.5});
  EXPECT_EQ(light.show(at_ms(1565)), (BeatLightState{3, false}));
  EXPECT_EQ(light.next_change(), at_ms(2020));
  // Earlier: the beat it reaches is lit at once, for what is left of it.
  light.follow(BeatLine{7, at_ms(1990), 0.5});
  EXPECT_EQ(light.show(at_ms(2000)), (BeatLightState{4, true}));
  EXPECT_EQ(light.next_change(), at_ms(2040));
}

TEST(BeatLight, ANewCountIsShownFromItsOwnBeats) {
  BeatLight light(4);
  light.follow(kLine);
  light.show(at_ms(2000));  // beat 7
  light.follow(BeatLine{3, at_ms(2100), 0.4});
  EXPECT_EQ(light.show(at_ms(2110)), (BeatLightState{4, false})) << "still beat 7";
  light.restart();
  EXPECT_EQ(light.show(at_ms(2110)), (BeatLightState{4, true})) << "beat 3 of the new count";
}

TEST(BeatLight, NoLightWhenStoppedOrTooFast) {
  BeatLight light(4);
  light.follow(kLine);
  ASSERT_TRUE(light.show(at_ms(1000)));
  light.stop();
  EXPECT_FALSE(light.show(at_ms(1000)));
  EXPECT_FALSE(light.next_change());
  light.follow(BeatLine{0, at_ms(0), 0.099});  // above 600 BPM
  EXPECT_FALSE(light.show(at_ms(10)));
  light.follow(BeatLine{0, at_ms(0), 0.1});
  EXPECT_TRUE(light.show(at_ms(10)));
}

TEST(BeatLight, ItsTextIsAsWideLitOrNot) {
  const BeatLight four(4);
  EXPECT_EQ(four.text({1, true}), "1 *");
  EXPECT_EQ(four.text({4, false}), "4  ");
  const BeatLight twelve(12);
  EXPECT_EQ(twelve.text({3, true}), " 3 *");
  EXPECT_EQ(twelve.text({12, false}), "12  ");
}

}  // namespace
}  // namespace bpm
