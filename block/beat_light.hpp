// The beat light: at each beat of a line of beats, a light that is on for a
// tenth of a beat beside the beat's number in the bar, for a block of lines
// redrawn in place (the tap mode's, a MIDI clock's). It says when it next
// changes, so that its owner can sleep until then.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "delays/tap_tempo.hpp"

namespace bpm {

/// What the light shows at a moment.
struct BeatLightState {
  /// The beat's number in its bar, from 1.
  int beat_in_bar = 1;
  /// On: the beat began less than a tenth of a beat ago.
  bool lit = false;
  bool operator==(const BeatLightState&) const = default;
};

/// The light for the beats of one line at a time; beat 0 of a line is the
/// first of a bar. A beat is shown once: a line that moves a little later
/// does not light again a beat already shown.
class BeatLight {
 public:
  /// The shortest beat the light shows, in seconds: beyond 600 BPM it would
  /// flicker rather than beat.
  static constexpr double kShortestBeat = 0.1;

  explicit BeatLight(int beats_per_bar = 4);

  /// Shows the beats of `beats` from now on, counting on from the beat
  /// shown last.
  void follow(const BeatLine& beats);
  /// The beats are numbered afresh (a new count): the next beat reached is
  /// shown whatever its number.
  void restart();
  /// Shows no light until the next `follow`.
  void stop();
  /// What the light shows at `now`, which moves it on to the beat reached;
  /// none when it shows nothing.
  std::optional<BeatLightState> show(TapTime now);
  /// When what it shows changes next, after the last `show`; none when it
  /// shows nothing.
  std::optional<TapTime> next_change() const;

  /// The light as a block shows it, as wide whatever the state: the beat's
  /// number, as wide as the bar's largest, and a `*` while it is lit ("1 *",
  /// then "1  ").
  std::string text(const BeatLightState& state) const;

 private:
  /// When beat `beat` of the line begins.
  TapTime beat_time(std::int64_t beat) const;

  int beats_per_bar_;
  std::optional<BeatLine> beats_;
  /// The beat shown last, and when its light goes off.
  std::optional<std::int64_t> shown_beat_;
  TapTime lit_until_{};
  std::optional<BeatLightState> state_;
};

}  // namespace bpm
