// The tap mode's plain lines: the instruction once, then a line for each
// change of the count.
#include "tap/tap_log.hpp"

#include "block/live_block.hpp"

namespace bpm {

bool terminal_moves_no_cursor(const Environment& environment) {
  const char* term = environment_value(environment, "TERM");
  return term == nullptr || *term == '\0' || std::string_view(term) == "dumb";
}

std::string_view TapLog::update(std::span<const std::string> lines, TerminalSize size) {
  bytes_.clear();
  const std::size_t width = LiveBlock::usable_width(size);
  std::string line;
  const auto add = [&](std::string_view text, std::string& last) {
    LiveBlock::shown_line(text, width, line);
    if (written_ && line == last) return;
    last = line;
    bytes_ += line;
    bytes_ += '\n';
  };
  // The instruction only once: a narrower terminal later says nothing new.
  if (!lines.empty() && instruction_.empty()) add(lines[0], instruction_);
  if (lines.size() > 1) add(lines[1], count_);
  written_ = true;
  return bytes_;
}

}  // namespace bpm
