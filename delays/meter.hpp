// A meter, N/D as a time signature writes it (4/4, 6/8, 7/8, 12/8): what
// --meter names, the lengths of one, two and four of its bars, and the beats
// a bar holds for a beat light that counts them.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "delays/note_values.hpp"

namespace bpm {

/// N beats of 1/D of a whole note to the bar.
struct Meter {
  /// N, from 1 to 64.
  std::uint16_t count = 4;
  /// D, a power of two from 1 to 64.
  std::uint16_t unit = 4;
  friend bool operator==(const Meter&, const Meter&) = default;
};

inline constexpr std::uint16_t kLargestMeterCount = 64;
inline constexpr std::uint16_t kLargestMeterUnit = 64;

/// "N/D" with N from 1 to 64 and D one of 1, 2, 4, 8, 16, 32 and 64, digits
/// only; none for any other text.
std::optional<Meter> read_meter(std::string_view text);

/// "7/8".
std::string meter_name(const Meter& meter);

/// The bar counts whose lengths a result shows.
inline constexpr std::array<std::uint32_t, 3> kBarCounts = {1, 2, 4};

/// The length of `bars` bars in quarters: bars × 4N/D, in lowest terms.
Quarters bars_length(const Meter& meter, std::uint32_t bars);

/// The beats in one bar as a beat light counts them: the bar's length in
/// beats of `beat` when that is a whole number (6/8 counted in dotted
/// quarters: 2; in eighths: 6), and N when it is not (7/8 counted in
/// quarters: 7).
int beats_per_bar(const Meter& meter, const NoteValue& beat);

}  // namespace bpm
