// A 128-bit unsigned integer for the emulation's exact products and
// quotients.
#pragma once

#include <bit>
#include <cstdint>

namespace bpm {

/// A 128-bit unsigned integer: room for the exact product of two 64-bit
/// significands and for a dividend shifted above its divisor.
__extension__ typedef unsigned __int128 Wide;

/// The number of significant bits of m (0 for 0).
constexpr int bit_length(Wide m) {
  const auto high = static_cast<std::uint64_t>(m >> 64);
  if (high != 0) return 128 - std::countl_zero(high);
  return 64 - std::countl_zero(static_cast<std::uint64_t>(m));
}

}  // namespace bpm
