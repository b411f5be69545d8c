// Where a counted clock's beats fall: the latest beat's tick, back from the
// latest tick by the ticks since.
#include "clock/clock_beats.hpp"

#include "clock/clock_reading.hpp"

namespace bpm {

std::optional<BeatLine> ClockBeats::line(TapTime latest, double beat_seconds) const {
  if (ticks_ == 0 || !(beat_seconds > 0)) return std::nullopt;
  constexpr std::int64_t kTicksPerBeat = ClockReading::kTicksPerBeat;
  const std::int64_t latest_tick = ticks_ - 1;
  const std::int64_t beat = latest_tick / kTicksPerBeat;
  const auto ticks_after_beat = static_cast<double>(latest_tick - beat * kTicksPerBeat);
  const TapTime since_beat = as_tap_time(ticks_after_beat * beat_seconds / kTicksPerBeat);
  return BeatLine{beat, latest - since_beat, beat_seconds};
}

}  // namespace bpm
