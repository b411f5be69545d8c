// What a result holds beyond the tempo, and its format: the options of the
// results that every front end shares.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "delays/beat_lengths.hpp"
#include "delays/meter.hpp"
#include "delays/note_values.hpp"

namespace bpm {

/// How the results are written.
enum class OutputFormat : std::uint8_t { text, csv, json };

/// What the results hold beyond the tempo: the options of the command line
/// and pipe mode, and of the tap mode, which writes the same results.
struct ResultOptions {
  std::vector<NoteValue> notes = form_notes();
  /// Decimal places of the milliseconds, 0 to 2.
  int places = 0;
  /// The rate of each note in Hz.
  bool hz = false;
  /// The reverb presets.
  bool reverb = false;
  OutputFormat format = OutputFormat::text;
  /// The note value that the tempo counts: every length is measured in it.
  NoteValue beat = kQuarterBeat;
  /// The sample rates in Hz at which each time is also given in samples.
  std::vector<std::uint32_t> sample_rates;
  /// The meter whose bars are added.
  std::optional<Meter> meter;
  /// The swing in percent whose swung 1/8 and 1/16 pairs are added.
  std::optional<int> swing;

  /// True when the text result is the classic block: the form's five notes in
  /// whole milliseconds and nothing else.
  bool classic_block() const;
};

}  // namespace bpm
