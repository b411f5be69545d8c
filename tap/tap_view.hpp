// The tap mode's lines in the block: the count's reading and the hint after
// Enter.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace bpm {

/// Where the count of taps stands.
struct TapReading {
  /// The taps the tempo is fitted to.
  int taps = 0;
  /// The tempo as shown; empty when there is none to show.
  std::string tempo{};
  /// The tempo shown has a result: it lies from 1 to 32764.
  bool has_result = false;
  /// All the taps of the count, `taps` of them the latest.
  int count = 0;
  /// The tempo's spread, with as many places; empty before the third tap.
  std::string spread{};
  /// The pause has outlasted the reset: the next tap starts a new count.
  bool paused = false;
  /// Taps of the count too close to the last to be beats.
  int ignored = 0;
  /// The beat light as it shows now, before the tempo; empty without one.
  std::string light{};
};

/// Why Enter gave no result; said until the next key.
enum class TapHint : std::uint8_t { none, too_few_taps, out_of_range };

/// What the block says: the instruction that fits in `width` columns, where
/// the count stands, then, for a tempo with a result, the lines of its result
/// below their heading (`result_lines` holds the heading first).
void tap_view(const TapReading& reading, TapHint hint, std::span<const std::string> result_lines,
              std::size_t width, std::vector<std::string>& lines);

}  // namespace bpm
