// How the tap mode turns taps into a tempo: the options of the tap mode,
// which the clock's modes that show a tempo share.
#pragma once

namespace bpm {

/// The options of the tap mode.
struct TapOptions {
  /// How many of the latest beats the tempo is fitted to; 0 for the whole
  /// count.
  int window = 0;
  /// A pause longer than this, in seconds, starts a new count.
  double reset_seconds = 2.0;
  /// Decimal places of the tempo shown.
  int tempo_places = 1;
  /// Whether the block shows the beat light.
  bool beat_light = true;
  /// The beats of a bar, which the beat light counts.
  int beats_per_bar = 4;
};

}  // namespace bpm
