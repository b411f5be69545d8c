// The colour statement: the attribute and the border from the colours given.
#include "console/colours.hpp"

#include "pc/platform.hpp"
#include "pc/program_exit.hpp"

namespace bpm {

namespace {

constexpr std::uint8_t kBadArgument = 5;
constexpr std::uint8_t kForegroundBits = 0x0F;
constexpr std::uint8_t kBackgroundBits = 0x70;
constexpr std::uint8_t kBlinkBit = 0x80;

}  // namespace

std::uint8_t apply_colours(ScreenState& state, std::uint16_t foreground, std::uint16_t background,
                           std::uint16_t border, std::uint8_t given) {
  if ((given & kGivenForeground) != 0) {
    // 16 to 31 are the colours 0 to 15 blinking; a negative value is far above 31.
    if (foreground > 31) return kBadArgument;
    const std::uint8_t blink = foreground >= 16 ? kBlinkBit : 0;
    // Blink is set anew with each foreground: 20 on attribute 0x17 gives 0x10 | 0x04 | 0x80 =
    // 0x94.
    state.attribute = static_cast<std::uint8_t>((state.attribute & kBackgroundBits) |
                                                (foreground & kForegroundBits) | blink);
  }
  if ((given & kGivenBackground) != 0) {
    // Only eight backgrounds exist: 8 to 15 show as 0 to 7.
    if (background > 15) return kBadArgument;
    // Foreground and blink stay: background 12 is taken as 4, so 0x94 becomes 0x84 | 0x40 = 0xC4.
    state.attribute = static_cast<std::uint8_t>((state.attribute & ~kBackgroundBits) |
                                                ((background & 0x07) << 4));
  }
  if ((given & kGivenBorder) != 0) {
    if (border > 15) return kBadArgument;
    state.border = border;
  }
  return 0;
}

void set_color(std::uint16_t foreground, std::uint16_t background, std::uint16_t border,
               std::uint8_t given) {
  const std::uint8_t error = apply_colours(screen(), foreground, background, border, given);
  if (error != 0) raise_error(error);
  if ((given & kGivenBorder) != 0) platform().display.set_border(static_cast<std::uint8_t>(border));
}

}  // namespace bpm
