// The note values read from their names, their lengths in quarter notes,
// and the reverb presets.
#include "delays/note_values.hpp"

#include <algorithm>
#include <charconv>
#include <numeric>

namespace bpm {

namespace {

// Reduction gives equal lengths the same pair, so comparing Quarters compares lengths: 2/4 and 1/2
// both become 2/1. The two terms must not both be 0, or the divisor is 0.
Quarters lowest_terms(std::uint32_t numerator, std::uint32_t denominator) {
  const std::uint32_t divisor = std::gcd(numerator, denominator);
  return {numerator / divisor, denominator / divisor};
}

/// A whole number from 1 to the largest term, digits only.
std::optional<std::uint16_t> read_term(std::string_view text) {
  unsigned value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  // The range is checked before the narrowing below, which would turn 65540 into 4.
  if (value < 1 || value > kLargestNoteTerm) return std::nullopt;
  return static_cast<std::uint16_t>(value);
}

/// "A/B", then "d", "D" or "." for dotted, "t" or "T" for triplet (plugins
/// label them in capitals).
std::optional<NoteValue> read_note(std::string_view item) {
  NoteKind kind = NoteKind::straight;
  // back() needs a non-empty text; an empty item gets a suffix that matches nothing and is then
  // refused for want of a slash.
  const char suffix = item.empty() ? '\0' : item.back();
  if (suffix == 'd' || suffix == 'D' || suffix == '.') {
    kind = NoteKind::dotted;
    item.remove_suffix(1);
  } else if (suffix == 't' || suffix == 'T') {
    kind = NoteKind::triplet;
    // Only one suffix is taken off, so "1/8dt" leaves "1/8d", whose denominator read_term refuses.
    item.remove_suffix(1);
  }
  const std::size_t slash = item.find('/');
  if (slash == std::string_view::npos) return std::nullopt;
  const std::optional<std::uint16_t> numerator = read_term(item.substr(0, slash));
  const std::optional<std::uint16_t> denominator = read_term(item.substr(slash + 1));
  if (!numerator || !denominator) return std::nullopt;
  return NoteValue{*numerator, *denominator, kind};
}

constexpr std::uint16_t kFormDenominators[] = {4, 8, 16, 32, 64};
constexpr std::uint16_t kAllDenominators[] = {1, 2, 4, 8, 16, 32, 64, 128};

}  // namespace

Quarters NoteValue::quarters() const {
  // Nothing here overflows 32 bits: even a numerator of 65535 gives 4 × 65535 × 3 = 786420.
  const std::uint32_t numerator = 4u * whole_numerator;
  switch (kind) {
    case NoteKind::straight:
      return lowest_terms(numerator, whole_denominator);
    case NoteKind::dotted:
      // A dotted 1/8 is 12/16, reduced to 3/4 of a quarter; as a triplet it is 8/24, reduced to
      // 1/3.
      return lowest_terms(numerator * 3, whole_denominator * 2u);
    case NoteKind::triplet:
      return lowest_terms(numerator * 2, whole_denominator * 3u);
  }
  return {numerator, whole_denominator};
}

std::string note_name(const NoteValue& note) {
  // The kind is left out, so straight, dotted and triplet eighths all read "1/8" and need
  // kind_name to tell them apart.
  return std::to_string(note.whole_numerator) + "/" + std::to_string(note.whole_denominator);
}

std::string_view kind_name(NoteKind kind) {
  switch (kind) {
    case NoteKind::straight:
      return "straight";
    case NoteKind::dotted:
      return "dotted";
    case NoteKind::triplet:
      return "triplet";
  }
  return "straight";
}

std::vector<NoteValue> form_notes() {
  std::vector<NoteValue> notes;
  // ResultOptions::classic_block compares its notes with this list in order, so a change of order
  // or kind here changes which results count as classic.
  for (const std::uint16_t denominator : kFormDenominators) {
    notes.push_back({1, denominator, NoteKind::straight});
  }
  return notes;
}

std::vector<NoteValue> all_notes() {
  std::vector<NoteValue> notes;
  for (const std::uint16_t denominator : kAllDenominators) {
    for (const NoteKind kind : {NoteKind::straight, NoteKind::dotted, NoteKind::triplet}) {
      notes.push_back({1, denominator, kind});
    }
  }
  return notes;
}

// Cuts off one item per pass and appends its notes in the order written, keeping duplicates. An
// empty set or a trailing comma yields an empty item, which is refused.
NoteSetReading read_note_set(std::string_view set) {
  NoteSetReading reading;
  for (bool first = true;; first = false) {
    const std::size_t comma = set.find(',');
    const std::string_view item = set.substr(0, comma);
    // People write a blank after a comma, as in "1/4, 1/8".
    std::string_view name = item;
    // When the item is all blanks the search gives npos, which min cuts to the item's length,
    // since remove_prefix must not pass the end. The first item is not trimmed, so a leading blank
    // there is refused.
    if (!first) name.remove_prefix(std::min(name.find_first_not_of(" \t"), name.size()));
    if (name == "form" || name == "all") {
      const std::vector<NoteValue> named = name == "form" ? form_notes() : all_notes();
      reading.notes.insert(reading.notes.end(), named.begin(), named.end());
    } else if (const std::optional<NoteValue> note = read_note(name)) {
      reading.notes.push_back(*note);
    } else {
      // The notes read so far are dropped, and the item goes back as typed, blanks included.
      return {{}, std::string(item)};
    }
    if (comma == std::string_view::npos) return reading;
    set.remove_prefix(comma + 1);
  }
}

std::span<const ReverbPreset> reverb_presets() {
  // Pre-delay and total as notes: 1/32 and 2/1, 1/64 and 1/1, 1/128 and
  // 1/2, 1/256 and 1/4.
  static constexpr ReverbPreset kPresets[] = {
      {"hall", {1, 8}, {8, 1}},
      {"large-room", {1, 16}, {4, 1}},
      {"small-room", {1, 32}, {2, 1}},
      {"tight", {1, 64}, {1, 1}},
  };
  // The returned span stays valid because the array is static.
  return kPresets;
}

}  // namespace bpm
