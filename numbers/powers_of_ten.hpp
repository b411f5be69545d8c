// The constant table of powers of ten behind every scaling.
#pragma once

#include <array>
#include <cstdint>

#include "numbers/engine.hpp"
#include "numbers/extended.hpp"

namespace bpm {

/// The constant table behind every scaling by a power of ten.
struct PowersOfTen {
  /// 10^0 to 10^7, exact.
  std::array<std::int32_t, 8> small;
  /// Entry i is the extended value nearest to 10^(8 * 2^i); 10^8 and 10^16 are exact.
  std::array<Extended, 10> large;
  /// 10^18, exact: the bound of an 18-digit whole number.
  Extended ten_to_18;
};

inline constexpr PowersOfTen POWERS_OF_TEN = {
    {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000},
    {{
        {0xBEBC200000000000u, 0x4019u},  // 1e8
        {0x8E1BC9BF04000000u, 0x4034u},  // 1e16
        {0x9DC5ADA82B70B59Eu, 0x4069u},  // 1e32
        {0xC2781F49FFCFA6D5u, 0x40D3u},  // 1e64
        {0x93BA47C980E98CE0u, 0x41A8u},  // 1e128
        {0xAA7EEBFB9DF9DE8Eu, 0x4351u},  // 1e256
        {0xE319A0AEA60E91C7u, 0x46A3u},  // 1e512
        {0xC976758681750C17u, 0x4D48u},  // 1e1024
        {0x9E8B3B5DC53D5DE5u, 0x5A92u},  // 1e2048
        {0xC46052028A20979Bu, 0x7525u},  // 1e4096
    }},
    {0xDE0B6B3A76400000u, 0x403Au},  // 1e18
};

/// The table's extended entries as the engine E holds them.
template <ArithmeticEngine E>
struct PowersOfTenOn {
  static constexpr std::array<typename E::Value, 10> large = [] {
    std::array<typename E::Value, 10> values{};
    for (std::size_t i = 0; i < values.size(); ++i)
      values[i] = E::from_bits(POWERS_OF_TEN.large[i]);
    return values;
  }();
  static constexpr typename E::Value ten_to_18 = E::from_bits(POWERS_OF_TEN.ten_to_18);
};

}  // namespace bpm
