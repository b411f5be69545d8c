// The pedal's records: the taps counted as the tap mode counts them, and
// the answer written to standard output at each new tempo shown.
#include "clock/pedal_records.hpp"

#include <unistd.h>

#include <charconv>
#include <csignal>
#include <memory>
#include <optional>
#include <string>

#include "clock/clock_console.hpp"
#include "delays/calculator.hpp"
#include "delays/result_writers.hpp"
#include "delays/tap_tempo.hpp"
#include "delays/tempo_result.hpp"
#include "io/output_buffer.hpp"
#include "tap/companion_wait.hpp"
#include "terminal/interrupt_request.hpp"

namespace bpm {

int write_pedal_records(const CommandLineRequest& request, const Environment& environment,
                        PedalTaps& pedal, MidiCompanion& companion, ClockSignals& signals,
                        ByteSink& err) {
  const TapOptions& tap_options = request.tap;
  // Standard output's waits for room are the companion's turns too.
  CompanionWait room_wait(companion);
  DescriptorSink out(STDOUT_FILENO, &room_wait);
  const auto results = std::make_unique<OutputBuffer>(out);
  ResultWriter writer(request.results, *results);
  const std::unique_ptr<Calculator> calculator = make_calculator(request.engine, request.results);
  TempoResult answer;
  TapTempo tempo(tap_options.window, tap_options.reset_seconds);
  std::string shown;
  // The status when what was made could not be written: a write that an
  // interrupt cut short ends as the interrupt does.
  const auto unwritten = [&]() -> std::optional<int> {
    results->flush();
    if (!results->failed()) return std::nullopt;
    if (take_interrupt_request()) return 130;
    ClockSignals::discard(SIGPIPE);
    err.write("bpmdelay: cannot write the results to standard output\n");
    return 1;
  };
  writer.start();
  if (const std::optional<int> status = unwritten()) return *status;
  clear_interrupt_request();
  ClockConsole console(companion, environment);
  ClockConsole::Wake wake;
  for (;;) {
    console.wait(std::nullopt, wake);
    if (take_interrupt_request()) break;
    for (const TapTime tap : pedal.take_taps()) {
      tempo.tap(tap);
      const std::optional<TapEstimate> estimate = tempo.estimate();
      const std::optional<std::string> text =
          estimate ? tempo_text(estimate->bpm, tap_options.tempo_places) : std::nullopt;
      if (!text || *text == shown) continue;
      shown = *text;
      if (!calculator->calculate(shown, answer).accepted()) continue;
      double bpm = 0;
      std::from_chars(shown.data(), shown.data() + shown.size(), bpm);
      companion.tempo_shown(bpm);
      writer.write(answer);
      if (const std::optional<int> status = unwritten()) return *status;
    }
  }
  if (const std::optional<int> signal = signals.ended_by()) return 128 + *signal;
  return 130;
}

}  // namespace bpm
