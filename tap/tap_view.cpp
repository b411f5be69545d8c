// What the tap mode's block says: the instruction that fits, where the count
// stands, the result's lines.
#include "tap/tap_view.hpp"

#include <array>
#include <string_view>

#include "delays/tempo_range.hpp"

namespace bpm {

namespace {

// The same instruction ever shorter: the longest that fits is shown.
constexpr std::array<std::string_view, 4> kInstructions = {
    "Tap any key in time (Space); Enter: answer, Esc: start over, q: quit",
    "Tap in time; Enter: answer, Esc: start over, q: quit",
    "Tap; Enter: answer, Esc: again, q: quit",
    "Tap; Enter, Esc, q",
};

constexpr std::string_view kHints[] = {
    "",                                 // none
    " - Enter needs two taps",          // too_few_taps
    " - Enter needs a tempo in range",  // out_of_range
};

/// "9 taps", or "9 of 23 taps" once the count has more than the tempo uses;
/// then the taps ignored, if any ("23 taps, 1 ignored").
std::string taps_used(const TapReading& reading) {
  std::string taps = std::to_string(reading.taps);
  if (reading.count > reading.taps) taps += " of " + std::to_string(reading.count);
  taps += " taps";
  if (reading.ignored > 0) taps += ", " + std::to_string(reading.ignored) + " ignored";
  return taps;
}

void describe_count(const TapReading& reading, std::string& line) {
  if (reading.taps == 0) {
    line = "tap to start";
  } else if (reading.taps == 1) {
    line = "1 tap, keep tapping";
  } else if (reading.tempo.empty()) {
    line = "out of range (" + std::string(kTempoRangeText) + " BPM) from " + taps_used(reading);
  } else {
    line = reading.light.empty() ? "" : reading.light + "  ";
    line += reading.tempo;
    if (!reading.spread.empty()) line += " +/- " + reading.spread;
    line += " BPM from " + taps_used(reading);
    if (!reading.has_result) line += ": out of range (" + std::string(kTempoRangeText) + ")";
  }
  if (reading.paused) line += " - paused: the next tap starts a new count";
}

}  // namespace

void tap_view(const TapReading& reading, TapHint hint, std::span<const std::string> result_lines,
              std::size_t width, std::vector<std::string>& lines) {
  // The longest that fits; where none does, the shortest, to be cut.
  std::string_view instruction = kInstructions.back();
  for (const std::string_view text : kInstructions) {
    if (text.size() <= width) {
      instruction = text;
      break;
    }
  }
  lines.resize(2);
  lines[0] = instruction;
  describe_count(reading, lines[1]);
  lines[1] += kHints[static_cast<std::size_t>(hint)];
  if (reading.has_result && !result_lines.empty()) {
    lines.insert(lines.end(), result_lines.begin() + 1, result_lines.end());
  }
}

}  // namespace bpm
