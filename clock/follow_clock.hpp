// Following a MIDI clock: the tempo of its ticks, shown with its delays in
// the live block and answered with Enter, or written as a record at each
// change when no one watches.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "block/live_block.hpp"
#include "block/live_results.hpp"
#include "block/live_terminal.hpp"
#include "clock/clock_peer.hpp"
#include "clock/clock_signals.hpp"
#include "clock/clock_tempo.hpp"
#include "delays/calculator.hpp"
#include "delays/result_writers.hpp"
#include "delays/tempo_result.hpp"
#include "io/byte_streams.hpp"
#include "io/output_buffer.hpp"
#include "midi/midi_events.hpp"
#include "midi/sequencer.hpp"
#include "request/options.hpp"

namespace bpm {

/// Where a followed clock stands.
enum class ClockState : std::uint8_t { waiting, playing, stopped };

/// Follows a MIDI clock: the tempo of its ticks, shown with the delays in
/// the live block and answered with Enter, or written as a record at each
/// change when no one watches (or with CSV or JSON).
class ClockFollower {
 public:
  /// Follows the clock the request names; its results and the messages go
  /// to `out` and `err`.
  ClockFollower(const CommandLineRequest& request, ByteSink& out, ByteSink& err);

  /// Returns the exit status: 0 after Enter with an answer (or the records
  /// ended by q), 1 after q without one, 130 after Ctrl+C.
  int run();

 private:
  void take(const MidiEvent& event);
  /// How long until the clock counts as stopped: a beat after its last tick.
  std::optional<double> seconds_to_stop();
  void show_tempo();
  void wait_without_terminal(const std::vector<int>& descriptors, TapTime deadline);
  bool draw();
  int finish(int status);
  int finish_answered();

  const ResultOptions& result_options_;
  const TapOptions& tap_options_;
  ByteSink& out_;
  ByteSink& err_;
  LiveResults answers_;
  std::unique_ptr<Calculator> answerer_;
  TempoResult answer_;
  Sequencer sequencer_;
  ClockPeer peer_;
  MidiEvents events_;
  ClockSignals signals_;
  std::unique_ptr<LiveTerminal> terminal_;
  bool records_ = false;
  std::unique_ptr<OutputBuffer> results_;
  std::unique_ptr<ResultWriter> writer_;
  ClockTempo clock_;
  ClockState state_ = ClockState::waiting;
  std::string tempo_;
  bool answered_ = false;
  bool hint_ = false;
  LiveBlock block_;
  std::vector<std::string> lines_;
};

/// What the follower's block says: how to use it, the tempo and the
/// clock's state, then the answer's lines below their heading.
void follow_view(const std::string& where, const std::string& tempo, bool answered,
                 ClockState state, bool hint, std::span<const std::string> answer_lines,
                 std::vector<std::string>& lines);

}  // namespace bpm
