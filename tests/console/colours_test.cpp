// The colour statement: the attribute made of the colours given, the
// border, and the errors of bad colours.
#include "console/colours.hpp"

#include <gtest/gtest.h>

#include "tests/console/console_test.hpp"
#include "tests/form_support/form_services.hpp"

namespace bpm {
namespace {

constexpr std::uint8_t kBoth = kGivenForeground | kGivenBackground;

TEST(Colours, AttributeFromForegroundAndBackground) {
  struct Case {
    std::uint8_t before;
    std::uint16_t foreground, background;
    std::uint8_t given;
    std::uint8_t error;
    std::uint8_t after;
  };
  // The attribute holds blink in bit 7, the background in bits 4 to 6 and the foreground in bits 0
  // to 3. Thus 28 on 1 is 16 + 12: 0x80 for blink, 0x10 for the background and 0x0C, together
  // 0x9C.
  const Case cases[] = {
      {0x07, 12, 1, kBoth, 0, 0x1C},
      {0x07, 15, 0, kBoth, 0, 0x0F},
      {0x07, 14, 0, kBoth, 0, 0x0E},
      {0x07, 28, 1, kBoth, 0, 0x9C},  // 16 to 31 blink
      {0x07, 12, 9, kBoth, 0, 0x1C},  // backgrounds 8 to 15 show as 0 to 7
      {0x07, 31, 15, kBoth, 0, 0xFF},
      {0x9C, 5, 0, kGivenForeground, 0, 0x15},  // a foreground below 16 clears blink
      {0x9C, 0, 3, kGivenBackground, 0, 0xBC},  // the background keeps blink and foreground
      {0x1C, 32, 0, kBoth, 5, 0x1C},
      {0x1C, 0xFFFF, 0, kBoth, 5, 0x1C},   // -1 is far above 31
      {0x1C, 12, 16, kBoth, 5, 0x1C},      // foreground applied before the error
      {0x07, 12, 16, kBoth, 5, 0x0C},      // ... visibly so
      {0x07, 12, 0xFFFF, kBoth, 5, 0x0C},  // -1 as background
      {0x07, 99, 99, 0, 0, 0x07},          // values not given are not read
      {0x07, 99, 2, kGivenBackground, 0, 0x27},
  };
  for (const Case& c : cases) {
    // A fresh state for each case, since a rejected call may already have changed the attribute.
    ScreenState state;
    state.attribute = c.before;
    const std::uint8_t error = apply_colours(state, c.foreground, c.background, 0, c.given);
    EXPECT_EQ(error, c.error) << c.foreground << " on " << c.background;
    EXPECT_EQ(state.attribute, c.after) << c.foreground << " on " << c.background;
  }
}

TEST(Colours, BorderIsCheckedLastAndStored) {
  ScreenState state;
  EXPECT_EQ(apply_colours(state, 12, 1, 15, kBoth | kGivenBorder), 0);
  EXPECT_EQ(state.border, 15);
  // Here the border alone is out of range, so the call fails after the colours were stored and the
  // border stays 15.
  EXPECT_EQ(apply_colours(state, 14, 2, 16, kBoth | kGivenBorder), 5);
  EXPECT_EQ(state.attribute, 0x2E);  // both colours of the call are in force
  EXPECT_EQ(state.border, 15);
}

using SetColor = test::ConsoleTest;

TEST_F(SetColor, MakesTheColoursCurrentAndShowsTheBorder) {
  set_color(14, 1, 9, kBoth | kGivenBorder);
  EXPECT_EQ(screen().attribute, 0x1E);
  EXPECT_EQ(screen().border, 9);
  EXPECT_EQ(run.display.border, 9);
  write("A");
  EXPECT_EQ(run.display.at(1, 1), (Cell{'A', 0x1E}));
}

TEST_F(SetColor, ABadValueRaisesError5) {
  const std::uint16_t bad[][3] = {{32, 0, 0}, {12, 16, 0}, {12, 1, 16}, {0xFFFF, 0, 0}};
  for (const auto& values : bad) {
    // The previous round ended the program with an error, so each one needs a newly prepared one.
    run.prepare();
    EXPECT_EQ(run.report_of([&] { set_color(values[0], values[1], values[2], 7); }), "Error 5")
        << values[0] << ", " << values[1] << ", " << values[2];
    EXPECT_EQ(run.display.border, 0);
  }
}

}  // namespace
}  // namespace bpm
