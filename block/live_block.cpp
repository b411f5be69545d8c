// The live block's bytes: only the lines that changed, with the few
// controls every terminal reads alike.
#include "block/live_block.hpp"

#include <algorithm>

namespace bpm {

namespace {

constexpr std::string_view kHideCursor = "\x1b[?25l";
constexpr std::string_view kShowCursor = "\x1b[?25h";
constexpr std::string_view kEraseLine = "\x1b[K";
constexpr std::string_view kEraseBelow = "\x1b[J";

}  // namespace

void LiveBlock::shown_line(std::string_view text, std::size_t width, std::string& line) {
  line.assign(text.substr(0, width));
  std::replace_if(
      line.begin(), line.end(), [](char c) { return c < 0x20 || c > 0x7E; }, '?');
}

std::size_t LiveBlock::usable_width(TerminalSize size) {
  if (size.columns <= 0) return 79;
  return static_cast<std::size_t>(std::max(size.columns - 1, 1));
}

std::string_view LiveBlock::update(std::span<const std::string> lines, TerminalSize size) {
  const std::size_t width = usable_width(size);
  std::size_t rows = lines.size();
  if (size.rows > 0) rows = std::min(rows, static_cast<std::size_t>(size.rows));
  next_.resize(rows);
  for (std::size_t i = 0; i < rows; ++i) shown_line(lines[i], width, next_[i]);

  bytes_.clear();
  if (drawn_ && next_ == shown_) return bytes_;
  if (!drawn_) bytes_ += kHideCursor;
  if (!started_ && after_text_) bytes_ += "\r\n";
  started_ = true;
  bytes_ += '\r';
  // Lines that stay are passed with LF; the last line written erases all
  // below it when the block is drawn whole or has lost lines.
  const bool clear_below = !drawn_ || next_.size() < shown_.size();
  for (std::size_t i = 0; i < rows; ++i) {
    const bool last = i + 1 == rows;
    const bool same = drawn_ && i < shown_.size() && shown_[i] == next_[i];
    if (same && !(last && clear_below)) {
      if (!last) bytes_ += '\n';
      continue;
    }
    // Erased before it is written, from its first column: the terminal
    // forgets the line was one that wrapped, which a narrower terminal
    // would otherwise join to the next.
    bytes_ += last && clear_below ? kEraseBelow : kEraseLine;
    bytes_ += next_[i];
    if (!last) bytes_ += "\r\n";
  }
  if (rows > 1) {
    bytes_ += "\x1b[";
    bytes_ += std::to_string(rows - 1);
    bytes_ += 'A';
  }
  // At the line's start: a terminal that rewraps lines for a narrower width
  // would move a cursor further along into the rows below.
  bytes_ += '\r';
  std::swap(shown_, next_);
  drawn_ = true;
  return bytes_;
}

std::string_view LiveBlock::erase() {
  bytes_.clear();
  if (!drawn_) return bytes_;
  bytes_ += '\r';
  bytes_ += kEraseBelow;
  bytes_ += kShowCursor;
  shown_.clear();
  drawn_ = false;
  return bytes_;
}

}  // namespace bpm
