#pragma once

#include <cstdint>

#include "numbers/extended.hpp"

namespace bpm {

/// The numbers of the main script; all start at 0.
struct DelayVariables {
  single bpm = 0;
  single beats_per_second = 0;
  single beat_ms = 0;
  single delay_4 = 0, delay_4_rounded = 0;
  single delay_8 = 0, delay_8_rounded = 0;
  single delay_16 = 0, delay_16_rounded = 0;
  single delay_32 = 0, delay_32_rounded = 0;
  single delay_64 = 0, delay_64_rounded = 0;
};

/// The tempo check, made on the stored value: 1 <= bpm <= 32764, both bounds
/// exact, the lower one tested first.
bool tempo_in_range(single bpm);

/// Stores the number read for a tempo into bpm and checks the range. A
/// number too large for a single is out of range like any other: bpm keeps
/// its value, and no arithmetic error is left pending to end a later tempo.
bool take_tempo(single& bpm, Extended typed);

/// beats per second, milliseconds per beat and the ten note delays, each
/// stored as a single before the next step reads it. `first_location` is the
/// code location of the first of the five round_places calls.
void compute_delays(DelayVariables& v, std::uint16_t first_location);

}  // namespace bpm
