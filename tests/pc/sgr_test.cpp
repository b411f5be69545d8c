// The colour changes the renderer sends: only what changes named.
#include "pc/sgr.hpp"

#include <gtest/gtest.h>

#include "tests/pc/screen_emulator.hpp"

namespace bpm {
namespace {

TEST(ColourChange, OnlyWhatChangesIsNamed) {
  const struct {
    std::optional<std::uint8_t> from;
    std::uint8_t to;
    std::string_view bytes;
  } changes[] = {
      {std::nullopt, 0x07, "\x1b[0;37;40m"},    // unknown: everything afresh
      {std::nullopt, 0x9C, "\x1b[0;91;44;5m"},  // blinking light red on blue
      {0x07, 0x07, ""},
      {0x1C, 0x1E, "\x1b[93m"},     // yellow on blue
      {0x1C, 0x17, "\x1b[22;37m"},  // a dark foreground after a bright one ends the bold first
      {0x17, 0x1C, "\x1b[91m"},
      {0x08, 0x07, "\x1b[22;37m"},
      {0x9E, 0x16, "\x1b[22;33;25m"},
      {0x1E, 0x0F, "\x1b[97;40m"},  // bright white on black
      {0x0F, 0x0E, "\x1b[93m"},
      {0x0C, 0x8C, "\x1b[5m"},
      {0x8C, 0x0C, "\x1b[25m"},
      {0x00, 0x76, "\x1b[33;47m"},  // brown on light grey
      {0x07, 0x08, "\x1b[90m"},     // dark grey
      {0x07, 0x01, "\x1b[34m"},     // the palette's blue is the terminal's 4
      {0x07, 0x04, "\x1b[31m"},     // and its red the terminal's 1
  };
  for (const auto& change : changes) {
    std::string out;
    append_colour_change(out, change.from, change.to);
    EXPECT_EQ(out, change.bytes) << int{change.to};
  }
}

TEST(ColourChange, EveryChangeShowsItsColoursAlsoOnTheLinuxConsole) {
  for (int from = -1; from < 256; ++from) {
    for (int to = 0; to < 256; ++to) {
      const std::optional<std::uint8_t> before =
          from < 0 ? std::nullopt : std::optional(static_cast<std::uint8_t>(from));
      const auto after = static_cast<std::uint8_t>(to);
      std::string out;
      if (before) {
        append_colour_change(out, std::nullopt, *before);
        out += 'a';
      }
      append_colour_change(out, before, after);
      out += 'b';
      test::ScreenEmulator terminal(2, 1);
      terminal.feed(out);
      const test::ScreenEmulator::Cell& shown = terminal.at(1, before ? 2 : 1);
      const auto where = [&] { return testing::Message() << "from " << from << " to " << to; };
      ASSERT_EQ(shown.foreground, test::sgr_foreground(after)) << where();
      ASSERT_EQ(shown.console_foreground(), test::sgr_foreground(after)) << where();
      ASSERT_EQ(shown.background, test::sgr_background(after)) << where();
      ASSERT_EQ(shown.blink, (after & 0x80) != 0) << where();
    }
  }
}

}  // namespace
}  // namespace bpm
