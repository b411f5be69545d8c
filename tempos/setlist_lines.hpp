// The tempos of standard input, one a line, read as people keep a setlist.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "io/byte_streams.hpp"
#include "tempos/line_splitter.hpp"

namespace bpm {

/// One tempo of standard input and the line it stands on.
struct SetlistTempo {
  /// The line's text, as much of it as is kept.
  std::string_view text;
  /// The line holds more than is kept.
  bool too_long = false;
  /// Its number, counted from 1 as an editor counts lines.
  std::size_t line = 0;
  /// The end of the input ended the line, not a line end.
  bool unended = false;
};

/// The tempos of standard input, one a line, read as people keep a setlist:
/// blank lines and comments, whose first non-blank is "#", hold no tempo,
/// and a UTF-8 byte order mark at the start of a line is no part of it.
class SetlistLines {
 public:
  /// `line_number` counts the lines read so far and goes on across every
  /// reading of standard input; `before_waiting` runs when the next read
  /// would have to wait.
  SetlistLines(ByteSource& source, std::size_t& line_number, std::function<void()> before_waiting)
      : lines_(std::make_unique<LineSplitter>(source, std::move(before_waiting))),
        line_number_(line_number) {}

  /// The next line that holds a tempo; none at the end of the input or
  /// after a read error.
  std::optional<SetlistTempo> next();
  /// The errno of the read error that ended the input; 0 when it just ended.
  int error() const { return lines_->error(); }
  /// Part of a line has been read and its end has not.
  bool inside_line() const { return lines_->inside_line(); }

 private:
  /// The reader keeps 64 KiB of input, so it is not on the stack.
  std::unique_ptr<LineSplitter> lines_;
  std::size_t& line_number_;
};

}  // namespace bpm
