// How the tap mode turns taps into a tempo: the options of the tap mode,
// which the clock's modes that show a tempo share.
#pragma once

namespace bpm {

/// The options of the tap mode.
struct TapOptions {
  /// How many of the latest intervals between taps are averaged.
  int samples = 8;
  /// A pause longer than this, in seconds, starts a new count.
  double reset_seconds = 2.0;
  /// Decimal places of the tempo shown.
  int tempo_places = 1;
};

}  // namespace bpm
