// The select-graphic-rendition parameters of the text attributes.
#include "pc/sgr.hpp"

#include <array>
#include <string_view>

namespace bpm {

namespace {

// The 16 foreground colours of the text palette: the dark eight as SGR 30-37,
// the bright eight as 90-97. The palette counts blue before red, the terminal
// red before blue.
constexpr std::array<std::string_view, 16> kForeground = {
    "30",  // 0 black
    "34",  // 1 blue
    "32",  // 2 green
    "36",  // 3 cyan
    "31",  // 4 red
    "35",  // 5 magenta
    "33",  // 6 brown
    "37",  // 7 light grey
    "90",  // 8 dark grey
    "94",  // 9 light blue
    "92",  // 10 light green
    "96",  // 11 light cyan
    "91",  // 12 light red
    "95",  // 13 light magenta
    "93",  // 14 yellow
    "97",  // 15 bright white
};

// The eight background colours as SGR 40-47.
constexpr std::array<std::string_view, 8> kBackground = {
    "40",  // 0 black
    "44",  // 1 blue
    "42",  // 2 green
    "46",  // 3 cyan
    "41",  // 4 red
    "45",  // 5 magenta
    "43",  // 6 brown
    "47",  // 7 light grey
};

constexpr std::string_view kBlinkOn = "5", kBlinkOff = "25", kReset = "0";
constexpr std::string_view kNormalIntensity = "22";

std::size_t foreground(std::uint8_t attribute) {
  return attribute & 0x0F;
}
std::size_t background(std::uint8_t attribute) {
  return (attribute >> 4) & 0x07;
}
bool bright(std::uint8_t attribute) {
  return (attribute & 0x08) != 0;
}
bool blink(std::uint8_t attribute) {
  return (attribute & 0x80) != 0;
}

}  // namespace

void append_colour_change(std::string& out, std::optional<std::uint8_t> from, std::uint8_t to) {
  if (from == to) return;
  std::string parameters;
  const auto add = [&parameters](std::string_view parameter) {
    if (!parameters.empty()) parameters += ';';
    parameters += parameter;
  };
  if (!from) add(kReset);
  // The Linux console takes 90-97 as bold with a colour, and its bold stays
  // until 22 or 0: a dark foreground after a bright one would show bright.
  // 22 ends the bold alone, where 0 would need the background set again.
  if (from && bright(*from) && !bright(to)) add(kNormalIntensity);
  if (!from || foreground(*from) != foreground(to)) add(kForeground[foreground(to)]);
  if (!from || background(*from) != background(to)) add(kBackground[background(to)]);
  if (from ? blink(*from) != blink(to) : blink(to)) add(blink(to) ? kBlinkOn : kBlinkOff);
  out += "\x1b[";
  out += parameters;
  out += 'm';
}

}  // namespace bpm
