#include "platform/sgr.hpp"

#include <gtest/gtest.h>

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
      {0x1C, 0x1E, "\x1b[93m"},  // yellow on blue
      {0x1C, 0x17, "\x1b[37m"},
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

}  // namespace
}  // namespace bpm
