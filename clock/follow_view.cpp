// What the follower's block says, line by line.
#include <string>

#include "clock/follow_view.hpp"
#include "delays/tempo_range.hpp"

namespace bpm {

void follow_view(const std::string& where, const std::string& light, const std::string& tempo,
                 bool answered, ClockState state, bool hint, const std::string& also,
                 std::span<const std::string> answer_lines, std::vector<std::string>& lines) {
  // Cuts off the answer lines a previous call left in `lines`, which would otherwise pile up above
  // the new ones.
  lines.resize(2);
  lines[0] = "Following MIDI clock " + where + "; Enter: answer, q: quit";
  switch (state) {
    case ClockState::waiting:
      lines[1] = "waiting for MIDI clock";
      break;
    case ClockState::playing:
      lines[1] = tempo.empty() ? "counting the ticks" : tempo + " BPM, playing";
      // Goes in front of the finished text, so light "*" and tempo "120" give "*  120 BPM,
      // playing".
      if (!light.empty()) lines[1].insert(0, light + "  ");
      break;
    case ClockState::stopped:
      lines[1] = tempo.empty() ? "stopped" : tempo + " BPM, stopped";
      break;
  }
  // A tempo without an answer counts as out of range, in whichever state; an empty tempo adds
  // nothing.
  if (!tempo.empty() && !answered) {
    lines[1] += ": out of range (" + std::string(kTempoRangeText) + ")";
  }
  if (hint) lines[1] += " - Enter needs a tempo in range";
  if (!also.empty()) lines[1] += "; " + also;
  if (answered && !answer_lines.empty()) {
    // Skips the heading, the first answer line; the check for empty keeps `begin() + 1` valid.
    lines.insert(lines.end(), answer_lines.begin() + 1, answer_lines.end());
  }
}

}  // namespace bpm
