// MIDI clock sent at a fixed tempo until q, Ctrl+C or an ending signal, with
// its one status line on the terminal and the beat light of the beats sent.
#include "clock/send_clock.hpp"

#include <string>

#include "block/beat_light.hpp"
#include "block/live_terminal.hpp"
#include "clock/clock_console.hpp"
#include "clock/clock_signals.hpp"
#include "clock/midi_companion.hpp"
#include "clock/sent_clock.hpp"
#include "tap/tap_log.hpp"
#include "terminal/interrupt_request.hpp"

namespace bpm {

int send_clock(const std::string& port, double bpm, const TapOptions& light,
               const Environment& environment, ByteSink& err) {
  // Held first and let go last, so that a signal comes only after Stop.
  ClockSignals signals;
  SentClock clock(port);
  if (!clock.peer().note().empty()) err.write("bpmdelay: " + clock.peer().note() + "\n");
  MidiCompanion companion(signals, &clock, nullptr);
  ClockConsole console(companion, environment);
  std::string tempo = std::to_string(bpm);
  tempo.erase(tempo.find_last_not_of('0') + 1);
  if (tempo.back() == '.') tempo.pop_back();
  const std::string where =
      "Sending MIDI clock at " + tempo + " BPM " + clock.peer().where() + "; q or Ctrl+C stops";
  std::string lines[] = {where};
  const bool light_on =
      light.beat_light && console.on_terminal() && !terminal_moves_no_cursor(environment);
  BeatLight beat_light(light.beats_per_bar);
  // The line with the light of the beat the clock is on: the beats fall
  // where the clock's ticks go out, and come later when ticks go unsent (a
  // beat already shown is not shown again).
  const auto draw = [&] {
    if (light_on) {
      const std::optional<BeatLine> beats = clock.beats();
      if (beats) {
        beat_light.follow(*beats);
      } else {
        beat_light.stop();
      }
      const std::optional<BeatLightState> state = beat_light.show(LiveTerminal::now());
      lines[0] = state ? beat_light.text(*state) + "  " + where : where;
    }
    return console.show(lines);
  };
  const auto end = [&](int status) {
    clock.stop();
    console.erase();
    if (const std::optional<int> signal = signals.ended_by()) return 128 + *signal;
    return status;
  };
  clear_interrupt_request();
  if (!draw()) return end(take_interrupt_request() ? 130 : 0);
  companion.tempo_shown(bpm);
  ClockConsole::Wake wake;
  for (;;) {
    // Drawn again as the light changes, and after a resize or a continue.
    if (!draw()) return end(take_interrupt_request() ? 130 : 0);
    console.wait(light_on ? beat_light.next_change() : std::nullopt, wake);
    if (take_interrupt_request()) return end(130);
    for (const TapAction action : wake.actions) {
      if (action == TapAction::quit) return end(0);
      if (action == TapAction::interrupt) return end(130);
    }
    if (wake.terminal_gone) return end(0);
  }
}

}  // namespace bpm
