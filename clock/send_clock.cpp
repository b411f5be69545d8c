#include "clock/send_clock.hpp"

#include <string>

#include "clock/clock_console.hpp"
#include "clock/clock_signals.hpp"
#include "clock/midi_companion.hpp"
#include "clock/sent_clock.hpp"
#include "platform/break_request.hpp"

namespace bpm {

int send_clock(const std::string& port, double bpm, ByteSink& err) {
  // Held first and let go last, so that a signal comes only after Stop.
  ClockSignals signals;
  SentClock clock(port);
  if (!clock.peer().note().empty()) err.write("bpmdelay: " + clock.peer().note() + "\n");
  MidiCompanion companion(signals, &clock, nullptr);
  ClockConsole console(companion);
  std::string tempo = std::to_string(bpm);
  tempo.erase(tempo.find_last_not_of('0') + 1);
  if (tempo.back() == '.') tempo.pop_back();
  const std::string lines[] = {"Sending MIDI clock at " + tempo + " BPM " + clock.peer().where() +
                               "; q or Ctrl+C stops"};
  const auto end = [&](int status) {
    clock.stop();
    console.erase();
    if (const std::optional<int> signal = signals.ended_by()) return 128 + *signal;
    return status;
  };
  clear_break_request();
  if (!console.show(lines)) return end(take_break_request() ? 130 : 0);
  companion.tempo_shown(bpm);
  ClockConsole::Wake wake;
  for (;;) {
    console.wait(std::nullopt, wake);
    if (take_break_request()) return end(130);
    for (const TapAction action : wake.actions) {
      if (action == TapAction::quit) return end(0);
      if (action == TapAction::interrupt) return end(130);
    }
    if (wake.terminal_gone) return end(0);
    // Drawn again after a resize or a continue.
    if (!console.show(lines)) return end(take_break_request() ? 130 : 0);
  }
}

}  // namespace bpm
