// Which events of a MIDI pedal or pad are taps.
#include "clock/pedal_presses.hpp"

#include <gtest/gtest.h>

namespace bpm {
namespace {

MidiEvent event(MidiEvent::Kind kind, int channel, int number, int value) {
  MidiEvent made;
  made.kind = kind;
  made.channel = channel;
  made.number = number;
  made.value = value;
  return made;
}

TEST(PedalPresses, ANoteStruckOrAControllerPressedPast64IsATap) {
  using Kind = MidiEvent::Kind;
  struct Step {
    MidiEvent event;
    bool tap;
  };
  // A footswitch on controller 64 sends 127 pressed and 0 released; one on
  // 80 and another channel is a switch of its own; a knob turned past the
  // middle taps once on the way up.
  const Step steps[] = {
      {event(Kind::note_on, 0, 60, 100), true},    {event(Kind::note_on, 9, 36, 1), true},
      {event(Kind::controller, 0, 64, 127), true}, {event(Kind::controller, 0, 64, 127), false},
      {event(Kind::controller, 0, 80, 127), true}, {event(Kind::controller, 0, 64, 0), false},
      {event(Kind::controller, 0, 64, 64), true},  {event(Kind::controller, 3, 64, 100), true},
      {event(Kind::controller, 0, 7, 63), false},  {event(Kind::controller, 0, 7, 64), true},
      {event(Kind::controller, 0, 7, 90), false},  {event(Kind::tick, 0, 0, 0), false},
      {event(Kind::other, 0, 0, 0), false},        {event(Kind::controller, 16, 64, 127), false},
  };
  PedalPresses presses;
  for (const Step& step : steps) {
    SCOPED_TRACE(testing::Message() << "channel " << step.event.channel << ", number "
                                    << step.event.number << ", value " << step.event.value);
    EXPECT_EQ(presses.pressed(step.event), step.tap);
  }
}

}  // namespace
}  // namespace bpm
