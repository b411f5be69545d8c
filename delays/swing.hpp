// Swing: a pair of eighths (or sixteenths) played long and short, the long
// one taking PERCENT of the pair (50 is straight, 66 about a triplet's
// feel, 75 a dotted eighth and a sixteenth). The long part is the time to
// set on a delay whose repeats fall with the groove.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "delays/note_values.hpp"

namespace bpm {

inline constexpr int kLeastSwing = 50;
inline constexpr int kMostSwing = 75;

/// A whole number from 50 to 75, digits only; none for any other text.
std::optional<int> read_swing(std::string_view text);

/// A note that is swung in pairs, and the pair's length in quarters.
struct SwungNote {
  std::string_view name;
  Quarters pair;
};

/// The 1/8 and the 1/16 note: pairs of a quarter and of an eighth.
inline constexpr std::array<SwungNote, 2> kSwungNotes = {
    SwungNote{"1/8", {1, 1}},
    SwungNote{"1/16", {1, 2}},
};

/// The long part of a pair swung by `percent`: the pair × percent / 100,
/// in lowest terms.
Quarters long_part(Quarters pair, int percent);

}  // namespace bpm
