#pragma once

#include <cstdint>

#include "numbers/extended.hpp"

namespace bpm {

/// v × 10^m for m > 0, v ÷ 10^|m| for m < 0, v for m = 0; m from -8192 to 8192.
/// The power is built apart from v, from the table, and applied once.
Extended scale_by_power_of_ten(Extended v, std::int16_t m);

}  // namespace bpm
