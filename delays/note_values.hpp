// Note values as musicians name them (1/4, 1/8d, 1/8t) and the reverb
// presets whose times follow the tempo.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace bpm {

/// A note as a musician names it.
enum class NoteKind : std::uint8_t { straight, dotted, triplet };

/// A length in quarter notes, a/b in lowest terms.
struct Quarters {
  std::uint32_t numerator;
  std::uint32_t denominator;
  friend bool operator==(const Quarters&, const Quarters&) = default;
};

/// One note value: A/B of a whole note, straight, dotted or triplet.
struct NoteValue {
  std::uint16_t whole_numerator;
  std::uint16_t whole_denominator;
  NoteKind kind;

  /// Its length in quarter notes: 4A/B, times 3/2 when dotted or 2/3 as a
  /// triplet, in lowest terms.
  Quarters quarters() const;
  friend bool operator==(const NoteValue&, const NoteValue&) = default;
};

/// The largest A and B of a named A/B.
inline constexpr std::uint16_t kLargestNoteTerm = 1024;

/// The note's name as the options and the outputs write it: "1/4".
std::string note_name(const NoteValue& note);
/// "straight", "dotted" or "triplet".
std::string_view kind_name(NoteKind kind);

/// The five straight notes of the form, 1/4 to 1/64.
std::vector<NoteValue> form_notes();
/// 1/1 to 1/128, each straight, dotted and triplet.
std::vector<NoteValue> all_notes();

/// What --notes names: "form", "all", or a comma-separated list such as
/// "1/4,1/8d,1/8T,1/16" (d, D or a trailing point: dotted; t or T:
/// triplet), blanks after a comma aside, whose items may be "form" and
/// "all" too. An item that names no note value is given back as the error.
struct NoteSetReading {
  std::vector<NoteValue> notes;
  std::optional<std::string> unknown_item;
};
NoteSetReading read_note_set(std::string_view set);

/// A reverb preset whose times follow the tempo: its pre-delay and total
/// are note values, in quarters; its decay is the total less the pre-delay,
/// each as rounded, so that the three shown add up.
struct ReverbPreset {
  std::string_view name;
  Quarters pre_delay;
  Quarters total;
};

/// hall, large-room, small-room and tight.
std::span<const ReverbPreset> reverb_presets();

}  // namespace bpm
