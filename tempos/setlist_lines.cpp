// The tempo lines of a setlist: blank lines, comments and a byte order mark
// left out.
#include "tempos/setlist_lines.hpp"

#include <cstdint>

#include "numbers/number_reading.hpp"

namespace bpm {

namespace {

/// The byte order mark that some editors put at the start of a UTF-8 file.
constexpr std::string_view kByteOrderMark = "\xef\xbb\xbf";

/// A line that holds no tempo: blank, or a comment, however long, and
/// however many blanks come before its "#".
bool holds_no_tempo(std::string_view text, const SplitLine& line) {
  for (const char c : text) {
    if (!is_item_blank(static_cast<std::uint8_t>(c))) return c == '#';
  }
  return !line.text_beyond || line.comment_beyond;
}

}  // namespace

std::optional<SetlistTempo> SetlistLines::next() {
  for (;;) {
    const std::optional<SplitLine> line = lines_->next();
    if (!line) return std::nullopt;
    std::string_view text = line->kept;
    ++line_number_;
    // Not only before the first line: two files joined with cat.
    if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
    if (!holds_no_tempo(text, *line))
      return SetlistTempo{text, line->too_long, line_number_, line->unended};
  }
}

}  // namespace bpm
