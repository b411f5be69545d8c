#pragma once

#include <array>
#include <string>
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
  /// Where a note value stands in the text table: its row, one for each
  /// fraction of a whole note in the order first named, and whether it is
  /// the first of its row and kind (a note value named twice is shown once).
  struct TablePlace {
    std::size_t row;
    bool shown;
  };
  /// The table's layout, the same for every tempo, worked out once.
  std::vector<TablePlace> places_;
  /// The first note value of each row, whose name the row shows.
  std::vector<std::size_t> row_names_;
  std::array<bool, 3> kinds_shown_{};
  std::size_t name_width_ = 0;
  /// The cells of the table being written, a note's result for each kind,
  /// and a line of it as it is built; their room is kept from one result
  /// to the next.
  std::vector<std::array<const NoteResult*, 3>> cells_;
  std::string line_;
};

}  // namespace bpm
