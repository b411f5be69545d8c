// The beats of a MIDI clock as a receiver counts them, for the beat light:
// a beat at every 24th tick from Start, placed on the line of the ticks.
#pragma once

#include <cstdint>
#include <optional>

#include "delays/tap_tempo.hpp"

namespace bpm {

/// The count of a clock's ticks from Start: the first tick after Start is
/// the first beat's, and every 24th after it the next beat's. Stop and
/// Continue keep the count, as they keep a song's place; a clock joined
/// while it plays is counted from the first tick heard.
class ClockBeats {
 public:
  /// Start: the next tick is the first beat's.
  void start() { ticks_ = 0; }
  /// Counts a tick.
  void tick() { ++ticks_; }
  /// The beats of the ticks counted, the latest tick at `latest` and a
  /// beat `beat_seconds` long; none before a tick.
  std::optional<BeatLine> line(TapTime latest, double beat_seconds) const;

 private:
  std::int64_t ticks_ = 0;
};

}  // namespace bpm
