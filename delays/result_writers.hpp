// The results written in the format asked for: text blocks, CSV rows under
// one header, or one JSON object a line.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "delays/delay_time.hpp"
#include "delays/result_options.hpp"
#include "delays/tempo_result.hpp"
#include "delays/written_numbers.hpp"
#include "io/output_buffer.hpp"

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
  /// The result of a delay time: the tempo of each note value.
  void write(const DelayTimeResult& result);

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

  // The parts that the options add (delays/addition_writers.cpp): a song's
  // name, the times in samples, the bars and the swung pairs.

  /// Makes their pieces, once.
  void prepare_additions();
  /// "NAME: " before a text heading, for a named tempo.
  void write_name(const std::string& name);
  /// The sample rates' fields of the CSV header, or empty ones.
  void write_csv_sample_fields(bool header);
  /// A named tempo's first CSV row: its name as the note, "name" as the
  /// kind; the tempo or the delay time in its field.
  void write_csv_name_row(const std::string& name, const NumberText* tempo, const NumberText* ms);
  /// A CSV row's or a JSON object's samples at each rate, from `first` on.
  char* write_csv_samples(char* at, const std::vector<NumberText>& samples,
                          std::size_t first) const;
  char* write_json_samples(char* at, std::string_view key, const std::vector<NumberText>& samples,
                           std::size_t first) const;
  /// The table's columns of samples: their widths for a result, each
  /// kind's cell of a note, and the blanks of a cell without one.
  void widen_table_samples(const TempoResult& result, std::size_t note, std::size_t kind);
  char* write_table_samples(char* at, const TempoResult& result, std::size_t note,
                            std::size_t kind) const;
  std::size_t table_samples_width(std::size_t kind) const;
  /// The bars' and the swung pairs' rows, in each format.
  void write_added_rows(const TempoResult& result);
  void write_added_csv(const TempoResult& result);
  void write_added_json(const TempoResult& result);
  void write_delay_time_text(const DelayTimeResult& result);
  void write_delay_time_csv(const DelayTimeResult& result);
  void write_delay_time_json(const DelayTimeResult& result);

  /// The count of sample rates, and whether bars or swung pairs are added.
  std::size_t rates_ = 0;
  bool adds_rows_ = false;
  /// What follows a count of samples in the text, for each rate: " samples
  /// at 44.1 kHz".
  std::vector<std::string> sample_units_;
  /// The JSON keys of the rates: "44100".
  std::vector<std::string> rate_keys_;
  /// The widths of the table's columns of samples: kind k at rate r is
  /// [k × rates + r].
  std::vector<answer_text::ColumnWidths> table_samples_;
  /// The bars' labels ("1 bar of 7/8") and the swung notes' ("1/8 swing
  /// 66%"), and the meter's name.
  std::vector<std::string> bar_labels_, swing_labels_;
  std::string meter_name_;
  /// The widest note name and kind of a delay time's list.
  std::size_t list_name_width_ = 0, list_kind_width_ = 0;
};

}  // namespace bpm
