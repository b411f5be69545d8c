#pragma once

// The taps of a MIDI pedal without a terminal: a record of the answer at
// each new tempo of the taps, for a script, and the clock sent at it.

#include <unistd.h>

#include <charconv>
#include <memory>
#include <optional>
#include <string>

#include "clock/clock_console.hpp"
#include "clock/clock_signals.hpp"
#include "clock/midi_companion.hpp"
#include "clock/pedal_taps.hpp"
#include "delays/result_options.hpp"
#include "delays/result_writers.hpp"
#include "delays/tap_tempo.hpp"
#include "delays/tempo_result.hpp"
#include "numbers/engine.hpp"
#include "platform/break_request.hpp"
#include "platform/byte_streams.hpp"
#include "platform/output_buffer.hpp"
#include "tap/companion_write.hpp"

namespace bpm {

/// Counts the pedal's taps as the tap mode counts them, and writes the
/// answer, as "bpmdelay TEMPO" writes it, whenever the tempo as the tap mode
/// shows it changes, until Ctrl+C or a signal that ends the program.
/// Returns the exit status: 130 after SIGINT, 1 when the records could not
/// be written.
template <ArithmeticEngine E>
int write_pedal_records(const ResultOptions& result_options, const TapOptions& tap_options,
                        PedalTaps& pedal, MidiCompanion& companion, ClockSignals& signals,
                        ByteSink& err) {
  CompanionSink out(STDOUT_FILENO, companion);
  const auto results = std::make_unique<OutputBuffer>(out);
  ResultWriter writer(result_options, *results);
  const TempoCalculator<E> calculator(result_options);
  TempoResult answer;
  TapTempo tempo(tap_options.window, tap_options.reset_seconds);
  std::string shown;
  // The status when what was made could not be written: a write that a
  // break cut short ends as the break does.
  const auto unwritten = [&]() -> std::optional<int> {
    results->flush();
    if (!results->failed()) return std::nullopt;
    if (take_break_request()) return 130;
    ClockSignals::discard(SIGPIPE);
    err.write("bpmdelay: cannot write the results to standard output\n");
    return 1;
  };
  writer.start();
  if (const std::optional<int> status = unwritten()) return *status;
  clear_break_request();
  ClockConsole console(companion);
  ClockConsole::Wake wake;
  for (;;) {
    console.wait(std::nullopt, wake);
    if (take_break_request()) break;
    for (const TapTime tap : pedal.take_taps()) {
      tempo.tap(tap);
      const std::optional<TapEstimate> estimate = tempo.estimate();
      const std::optional<std::string> text =
          estimate ? tempo_text(estimate->bpm, tap_options.tempo_places) : std::nullopt;
      if (!text || *text == shown) continue;
      shown = *text;
      if (!calculator.calculate(shown, answer).accepted()) continue;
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
