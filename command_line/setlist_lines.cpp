#include "command_line/setlist_lines.hpp"

#include <cstdint>

#include "numbers/number_reading.hpp"

namespace bpm {

namespace {

/// The byte order mark that some editors put at the start of a UTF-8 file.
constexpr std::string_view kByteOrderMark = "\xef\xbb\xbf";

/// A line that holds no tempo: blank, or a comment, however long.
bool holds_no_tempo(std::string_view text, bool text_beyond) {
  for (const char c : text) {
    if (!is_item_blank(static_cast<std::uint8_t>(c))) return c == '#';
  }
  return !text_beyond;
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
    if (!holds_no_tempo(text, line->text_beyond))
      return SetlistTempo{text, line->too_long, line_number_, line->unended};
  }
}

}  // namespace bpm
