// Rows of named times in the text format, below a tempo's notes: the reverb
// presets, the bars of a meter and the swung pairs. Each row is a label
// padded to the widest, then its parts, each "  NAME TIME ms" with its
// samples at each rate after it, every column aligned on its points.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "io/output_buffer.hpp"
#include "numbers/number_format.hpp"

namespace bpm {

struct TimeRows {
  /// One label a row.
  std::span<const std::string_view> labels;
  /// The names of a row's parts, "" for a part shown without one.
  std::span<const std::string_view> parts;
  /// Row r's part p is times[r × parts + p].
  std::span<const NumberText* const> times;
  /// Row r's part p at rate k is samples[(r × parts + p) × rates + k];
  /// empty without rates.
  std::span<const NumberText> samples;
  /// What follows each count of samples: " samples at 44.1 kHz".
  std::span<const std::string> rate_units;
};

/// Writes the rows, each line without blanks at its end, building them in
/// `line`, whose room is kept.
void write_time_rows(const TimeRows& rows, std::string& line, OutputBuffer& out);

}  // namespace bpm
