// The beat light's beats: which beat a moment falls in, whether its light is
// still on, and when that next changes, all in the clock's own steps, so
// that a wait until the next change always wakes to a change.
#include "block/beat_light.hpp"

#include <algorithm>
#include <cmath>

namespace bpm {

namespace {

/// The part of a beat the light is on for.
constexpr double kLitPart = 0.1;

}  // namespace

BeatLight::BeatLight(int beats_per_bar) : beats_per_bar_(std::max(beats_per_bar, 1)) {}

void BeatLight::follow(const BeatLine& beats) {
  if (!(beats.seconds_per_beat >= kShortestBeat) || !std::isfinite(beats.seconds_per_beat)) {
    stop();
    return;
  }
  beats_ = beats;
}

void BeatLight::restart() {
  shown_beat_.reset();
  state_.reset();
}

void BeatLight::stop() {
  beats_.reset();
  state_.reset();
}

TapTime BeatLight::beat_time(std::int64_t beat) const {
  return beats_->newest_time +
         as_tap_time(static_cast<double>(beat - beats_->newest_beat) * beats_->seconds_per_beat);
}

std::optional<BeatLightState> BeatLight::show(TapTime now) {
  if (!beats_) return std::nullopt;
  // The beat `now` falls in, as the beat times themselves place it.
  const double since = std::chrono::duration<double>(now - beats_->newest_time).count();
  std::int64_t beat =
      beats_->newest_beat + static_cast<std::int64_t>(std::floor(since / beats_->seconds_per_beat));
  while (beat_time(beat + 1) <= now) ++beat;
  while (beat_time(beat) > now) --beat;
  if (!shown_beat_ || beat > *shown_beat_) {
    shown_beat_ = beat;
    lit_until_ = beat_time(beat) + as_tap_time(kLitPart * beats_->seconds_per_beat);
  }
  const std::int64_t bar = beats_per_bar_;
  state_ = BeatLightState{static_cast<int>((*shown_beat_ % bar + bar) % bar) + 1, now < lit_until_};
  return state_;
}

std::optional<TapTime> BeatLight::next_change() const {
  if (!beats_ || !state_) return std::nullopt;
  if (state_->lit) return lit_until_;
  return beat_time(*shown_beat_ + 1);
}

std::string BeatLight::text(const BeatLightState& state) const {
  std::string number = std::to_string(state.beat_in_bar);
  const std::size_t width = std::to_string(beats_per_bar_).size();
  if (number.size() < width) number.insert(0, width - number.size(), ' ');
  return number + (state.lit ? " *" : "  ");
}

}  // namespace bpm
