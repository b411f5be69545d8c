// The input cut into lines, its memory bounded whatever the input.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "io/byte_streams.hpp"

namespace bpm {

/// One line of the input, as much of it as is kept.
struct SplitLine {
  /// The line's first bytes: all of it unless it is too long.
  std::string_view kept;
  /// The line holds more than the longest line kept.
  bool too_long = false;
  /// Of a line too long: what was not kept holds more than blanks.
  bool text_beyond = false;
  /// Of a line too long: the first byte that is no blank in what was not
  /// kept is "#" (a comment, after blanks that fill what was kept).
  bool comment_beyond = false;
  /// The end of the input ended it, not a line end.
  bool unended = false;
};

/// Cuts the input into lines ended by LF, CR LF or a lone CR (the last line
/// needs no end). Memory stays bounded whatever the input: of a line longer
/// than a tempo can be, only the first bytes are kept.
class LineSplitter {
 public:
  /// `before_waiting` runs when the next read would have to wait.
  LineSplitter(ByteSource& source, std::function<void()> before_waiting)
      : source_(source), before_waiting_(std::move(before_waiting)) {}
  LineSplitter(const LineSplitter&) = delete;
  LineSplitter& operator=(const LineSplitter&) = delete;

  /// The next line; none at the end of the input or after a read error.
  std::optional<SplitLine> next();
  /// The errno of the read error that ended the input; 0 when it just ended.
  int error() const { return error_; }
  /// Part of a line has been read and its end has not.
  bool inside_line() const { return carrying_; }

  /// The longest line kept whole, 255 characters of up to four bytes each;
  /// a longer one is too long.
  static constexpr std::size_t kLongestKept = 4 * 255;

 private:
  /// Reads more input; false at its end or on an error.
  bool refill();
  /// Keeps the start of a line that runs on past what has been read.
  void carry(std::string_view part);
  SplitLine carried_line();

  ByteSource& source_;
  std::function<void()> before_waiting_;
  std::array<std::uint8_t, 64 * 1024> buffer_;
  std::size_t begin_ = 0, end_ = 0;
  /// A CR ended the last line: an LF right after it belongs to that end.
  bool after_cr_ = false;
  bool at_end_ = false;
  int error_ = 0;
  /// The first bytes of a line that runs on across reads.
  std::array<char, kLongestKept + 1> carried_;
  std::size_t carried_length_ = 0;
  bool carrying_ = false;
  /// What was not kept of the carried line holds more than blanks, and its
  /// first such byte is "#".
  bool carried_text_beyond_ = false;
  bool carried_comment_beyond_ = false;
};

}  // namespace bpm
