/*
 * Cuts a byte source into lines ended by LF, CR LF or CR, one for each call of next(). A line
 * lying whole in the read buffer is returned as a view into it; one split across reads is gathered
 * by carry() and returned by carried_line(). Later calls reuse both buffers, so a line must be
 * used or copied before the next call.
 */
#include "command_line/line_splitter.hpp"

#include <algorithm>

namespace bpm {

std::optional<SplitLine> LineSplitter::next() {
  for (;;) {
    // The LF of a CR LF pair may come with a later read, so the flag waits for a byte: "a\r" then
    // "\nb\n" gives a and b, with no empty line between.
    if (after_cr_ && begin_ < end_) {
      if (buffer_[begin_] == '\n') ++begin_;
      after_cr_ = false;
    }
    const std::uint8_t* const start = buffer_.data() + begin_;
    const std::uint8_t* const stop = buffer_.data() + end_;
    const std::uint8_t* const line_end =
        std::find_if(start, stop, [](std::uint8_t b) { return b == '\n' || b == '\r'; });
    const std::string_view part(reinterpret_cast<const char*>(start),
                                static_cast<std::size_t>(line_end - start));
    if (line_end != stop) {
      after_cr_ = *line_end == '\r';
      begin_ = static_cast<std::size_t>(line_end - buffer_.data()) + 1;
      if (!carrying_) return SplitLine{part.substr(0, kLongestKept), part.size() > kLongestKept};
      carry(part);
      return carried_line();
    }
    carry(part);
    begin_ = end_;
    if (!refill()) {
      // After a read error the unfinished line is dropped, not returned as a last line.
      if (!carrying_ || error_ != 0) return std::nullopt;
      SplitLine last = carried_line();
      last.unended = true;
      return last;
    }
  }
}

bool LineSplitter::refill() {
  if (at_end_) return false;
  if (!source_.ready() && before_waiting_) before_waiting_();
  const ReadResult result = source_.read(buffer_);
  begin_ = 0;
  end_ = result.count;
  if (result.count > 0) return true;
  at_end_ = true;
  error_ = result.error;
  return false;
}

void LineSplitter::carry(std::string_view part) {
  if (part.empty() && !carrying_) return;
  carrying_ = true;
  const std::size_t room = carried_.size() - carried_length_;
  // Bytes beyond the room are dropped, so carried_line() can detect an overlong line only while
  // carried_ is larger than kLongestKept.
  const std::size_t taken = std::min(room, part.size());
  part.copy(carried_.data() + carried_length_, taken);
  carried_length_ += taken;
}

SplitLine LineSplitter::carried_line() {
  const std::size_t length = carried_length_;
  carrying_ = false;
  carried_length_ = 0;
  return {{carried_.data(), std::min(length, kLongestKept)}, length > kLongestKept};
}

}  // namespace bpm
