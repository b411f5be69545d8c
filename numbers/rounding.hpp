#pragma once

#include <cstdint>

#include "numbers/extended.hpp"

namespace bpm {

/// The number rounded to 0 to 18 decimal places, halves to even; any other
/// count raises run-time error 5 before any arithmetic.
Extended round_places(Extended value, std::int16_t places);

}  // namespace bpm
