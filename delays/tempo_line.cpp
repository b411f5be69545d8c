// The notation of a setlist's line: name, number, unit and comment.
#include "delays/tempo_line.hpp"

#include <algorithm>
#include <tuple>
#include <utility>

#include "io/shown_text.hpp"

namespace bpm {

namespace {

/// The blanks between the words of a line: space and tab.
bool is_blank(char c) {
  return c == ' ' || c == '\t' || c == '\n';
}

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && is_blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && is_blank(text.back())) text.remove_suffix(1);
  return text;
}

char lower_case(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

/// The text ends with `unit`, a lower-case word, in any case.
bool ends_with_unit(std::string_view text, std::string_view unit) {
  if (text.size() < unit.size()) return false;
  const std::string_view end = text.substr(text.size() - unit.size());
  for (std::size_t i = 0; i < unit.size(); ++i) {
    if (lower_case(end[i]) != unit[i]) return false;
  }
  return true;
}

bool is_letter(char c) {
  return (lower_case(c) >= 'a' && lower_case(c) <= 'z') || static_cast<unsigned char>(c) >= 0x80;
}

bool holds_a_letter(std::string_view text) {
  for (const char c : text) {
    if (is_letter(c)) return true;
  }
  return false;
}

/// Where the line's comment begins: a '#' at its start or after a blank;
/// npos without one.
std::size_t comment_start(std::string_view line) {
  for (std::size_t i = line.find('#'); i != std::string_view::npos; i = line.find('#', i + 1)) {
    if (i == 0 || is_blank(line[i - 1])) return i;
  }
  return std::string_view::npos;
}

/// The last word of a text without blanks at its end, and what precedes it.
std::pair<std::string_view, std::string_view> split_last_word(std::string_view text) {
  std::size_t start = text.size();
  while (start > 0 && !is_blank(text[start - 1])) --start;
  return {text.substr(0, start), text.substr(start)};
}

constexpr std::string_view kBpm = "bpm";
constexpr std::string_view kMs = "ms";

}  // namespace

std::optional<TempoLine> read_tempo_line(std::string_view line) {
  const std::size_t comment = comment_start(line);
  const bool commented = comment != std::string_view::npos;
  std::string_view before;
  std::string_view word;
  std::tie(before, word) = split_last_word(trimmed(line.substr(0, comment)));
  if (word.empty()) return std::nullopt;

  TempoLine read;
  bool unit_given = true;
  const auto unit_word = [&](std::string_view unit) {
    return word.size() == unit.size() && ends_with_unit(word, unit);
  };
  if ((unit_word(kBpm) || unit_word(kMs)) && !trimmed(before).empty()) {
    // The unit as a word of its own: the number is the word before it.
    read.unit = word.size() == kMs.size() ? TempoLine::Unit::ms : TempoLine::Unit::bpm;
    std::tie(before, word) = split_last_word(trimmed(before));
  } else if (word.size() > kBpm.size() && ends_with_unit(word, kBpm)) {
    word.remove_suffix(kBpm.size());
  } else if (word.size() > kMs.size() && ends_with_unit(word, kMs)) {
    read.unit = TempoLine::Unit::ms;
    word.remove_suffix(kMs.size());
  } else {
    unit_given = false;
  }
  read.number = word;

  std::string_view name = trimmed(before);
  if (!name.empty() && !holds_a_letter(name)) return std::nullopt;
  if (name.ends_with(':')) name = trimmed(name.substr(0, name.size() - 1));
  read.name = name;
  if (read.name.empty() && !unit_given && !commented) return std::nullopt;
  return read;
}

bool begins_with_a_letter(std::string_view line) {
  for (const char c : line) {
    if (!is_blank(c)) return is_letter(c);
  }
  return false;
}

void set_shown_name(std::string& shown, std::string_view name, bool utf8_locale) {
  // Printable ASCII within the length shown is shown as it is.
  if (name.size() <= ShownText::kMostCharacters &&
      std::all_of(name.begin(), name.end(), [](char c) { return c >= ' ' && c <= '~'; })) {
    shown = name;
    return;
  }
  shown = ShownText(name, utf8_locale).view();
}

}  // namespace bpm
