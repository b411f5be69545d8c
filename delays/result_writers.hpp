#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "delays/result_options.hpp"
#include "delays/tempo_result.hpp"
#include "platform/output_buffer.hpp"

namespace bpm {

/// Writes the results in the format the options ask for: text blocks
/// separated by an empty line, CSV rows under one header, or one JSON object
/// a line.
class ResultWriter {
 public:
  ResultWriter(const ResultOptions& options, OutputBuffer& out);

  /// What comes before the first result: the CSV header.
  void start();
  void write(const TempoResult& result);

 private:
  void write_classic_block(const TempoResult& result);
  void write_table(const TempoResult& result);
  /// The line that names the kinds above their columns of this width each.
  void write_kinds_line(const std::array<std::size_t, 3>& cell_widths);
  /// The reverb presets' rows, below the block or the table.
  void write_reverb_rows(const TempoResult& result);
  void write_csv(const TempoResult& result);
  void write_json(const TempoResult& result);

  const ResultOptions& options_;
  bool classic_;
  OutputBuffer& out_;
  /// The note values' names, "1/4" and so on, made once.
  std::vector<std::string> note_names_;
  bool written_any_ = false;

  // What stands between the numbers, the same for every tempo, made once:
  // writing a result only puts its numbers between these pieces, straight
  // into the output.

  /// For each note value, the CSV fields after the tempo up to its
  /// milliseconds (",1/4,straight,"), or the JSON object up to them.
  std::vector<std::string> note_fields_;
  /// The text table: for each row, its name padded to the names' width, and
  /// for each kind the note value shown in that cell.
  struct TableCell {
    /// The note value shown, or -1 for a blank cell.
    int note = -1;
  };
  struct TableRow {
    std::string name;
    std::array<TableCell, 3> cells;
  };
  std::vector<TableRow> rows_;
  /// What precedes a cell of each kind ("  ", "  dotted "), and as many
  /// blanks for a row without such a note.
  std::array<std::string, 3> before_cell_, before_blank_cell_;
  std::array<bool, 3> kinds_shown_{};
  /// The kinds head their columns on a line of their own instead of
  /// standing in every cell: with the rates beside the times, so that the
  /// rows fit 80 columns.
  bool kinds_above_ = false;
  /// The longest row of the table: the room a result's row is made in.
  std::size_t longest_row_ = 0;
  /// Where the numbers of the result being written have their points, and a
  /// line of the reverb rows as it is built; their room is kept from one
  /// result to the next.
  std::vector<std::array<std::uint8_t, 4>> number_parts_;
  std::string line_;
};

}  // namespace bpm
