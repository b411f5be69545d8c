// The line splitter: reads refilled, line ends found, the start of a long
// line kept across reads.
#include "tempos/line_splitter.hpp"

#include <algorithm>

#include "numbers/number_reading.hpp"

namespace bpm {

namespace {

/// The first of the bytes that is no blank around an item; none when they
/// are all blanks.
std::optional<char> first_text(std::string_view bytes) {
  const auto found = std::find_if(bytes.begin(), bytes.end(), [](char c) {
    return !is_item_blank(static_cast<std::uint8_t>(c));
  });
  if (found == bytes.end()) return std::nullopt;
  return *found;
}

}  // namespace

std::optional<SplitLine> LineSplitter::next() {
  for (;;) {
    // A CR ended the previous line, so an LF right after it belongs to the same line end. The flag
    // stays set while the buffer is empty, so "a\r" and "\nb" in separate reads still give "a" and
    // "b" with no empty line between.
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
      if (!carrying_) {
        const bool too_long = part.size() > kLongestKept;
        const std::optional<char> beyond =
            too_long ? first_text(part.substr(kLongestKept)) : std::nullopt;
        // The text is a view into buffer_, which a later call may refill, so it must be used or
        // copied before then.
        return SplitLine{part.substr(0, kLongestKept), too_long, beyond.has_value(), beyond == '#'};
      }
      carry(part);
      return carried_line();
    }
    // The unfinished tail is copied out first, because refill() overwrites buffer_.
    carry(part);
    begin_ = end_;
    if (!refill()) {
      // After a read error the carried start is dropped, not returned as a line.
      if (!carrying_ || error_ != 0) return std::nullopt;
      SplitLine last = carried_line();
      last.unended = true;
      return last;
    }
  }
}

bool LineSplitter::refill() {
  // Once a read has brought no bytes, the source is not read again.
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
  // An empty part starts no line, so input that ends right after a line end gives no extra empty
  // one.
  if (part.empty() && !carrying_) return;
  carrying_ = true;
  const std::size_t room = carried_.size() - carried_length_;
  const std::size_t taken = std::min(room, part.size());
  part.copy(carried_.data() + carried_length_, taken);
  carried_length_ += taken;
  // One byte beyond the longest line is kept to tell that it is longer.
  const std::size_t kept_before = carried_length_ - taken;
  // Were kLongestKept 100, with 98 bytes carried and a part of 5, 2 would be kept and the other 3
  // searched for text. The comparison keeps the unsigned subtraction from wrapping.
  const std::size_t kept_part = kept_before < kLongestKept ? kLongestKept - kept_before : 0;
  // The first text beyond the limit settles both flags; later parts leave them alone.
  if (part.size() <= kept_part || carried_text_beyond_) return;
  if (const std::optional<char> beyond = first_text(part.substr(kept_part))) {
    carried_text_beyond_ = true;
    carried_comment_beyond_ = *beyond == '#';
  }
}

SplitLine LineSplitter::carried_line() {
  // The state is copied, then reset for the next line; the bytes stay in carried_, which the
  // returned view points to until the next carry.
  const std::size_t length = carried_length_;
  const bool text_beyond = carried_text_beyond_;
  const bool comment_beyond = carried_comment_beyond_;
  carrying_ = false;
  carried_length_ = 0;
  carried_text_beyond_ = false;
  carried_comment_beyond_ = false;
  return {{carried_.data(), std::min(length, kLongestKept)},
          length > kLongestKept,
          text_beyond,
          comment_beyond};
}

}  // namespace bpm
