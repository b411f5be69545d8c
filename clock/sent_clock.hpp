// The MIDI clock a run sends: its own client of the sequencer, the port it
// sends from or to, and the clock itself once it has a tempo.
#pragma once

#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "clock/clock_peer.hpp"
#include "delays/tap_tempo.hpp"
#include "midi/clock_sender.hpp"
#include "midi/midi_events.hpp"
#include "midi/sequencer.hpp"

namespace bpm {

/// MIDI clock sent from the program's port, or to the port `port` names:
/// started at the first tempo, changed at each new one from the next tick,
/// and watched for its peer going away.
class SentClock {
 public:
  /// `port` empty: others connect to the program's port.
  explicit SentClock(std::string_view port);

  const ClockPeer& peer() const { return peer_; }
  /// Starts the clock at `bpm` (Start, then the ticks), or changes its rate.
  void set_tempo(double bpm);
  /// The descriptors its events come on.
  std::span<const int> descriptors() const { return descriptors_; }
  /// When it is to schedule ticks again; none before it runs.
  std::optional<TapTime> due() const { return due_; }
  /// Reads the sequencer's announcements (MidiError when the peer went
  /// away) and schedules the ticks when they are due.
  void take_turn();
  /// Stop before the program is suspended; Continue and the clock after.
  void pause();
  void resume();
  /// Stop, at the end.
  void stop();
  /// Where the beats it sends fall, every 24th tick from Start, while it
  /// sends at the one tempo it started at; none before it runs and while
  /// it is paused.
  std::optional<BeatLine> beats();

 private:
  Sequencer sequencer_;
  ClockPeer peer_;
  MidiEvents events_;
  std::optional<ClockSender> sender_;
  std::optional<TapTime> due_;
  /// The tempo it started at, and whether it has kept it.
  double first_bpm_ = 0;
  bool one_tempo_ = true;
  std::vector<int> descriptors_;
};

}  // namespace bpm
