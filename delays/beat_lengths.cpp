// Lengths in quarters measured in the beat's own length.
#include "delays/beat_lengths.hpp"

#include <cstdint>
#include <numeric>

namespace bpm {

Quarters in_beats(Quarters length, Quarters beat) {
  const std::uint64_t numerator = std::uint64_t{length.numerator} * beat.denominator;
  const std::uint64_t denominator = std::uint64_t{length.denominator} * beat.numerator;
  const std::uint64_t divisor = std::gcd(numerator, denominator);
  return {static_cast<std::uint32_t>(numerator / divisor),
          static_cast<std::uint32_t>(denominator / divisor)};
}

}  // namespace bpm
