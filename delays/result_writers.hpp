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
  /// A row of the text table: one fraction of a whole note, and its result
  /// for each kind.
  struct TableRow {
    /// The index of its first note value.
    std::size_t name;
    std::array<const NoteResult*, 3> cells{};
  };
  /// The table of the result being written and a line of it as it is built;
  /// their room is kept from one result to the next.
  std::vector<TableRow> rows_;
  std::string line_;
};

}  // namespace bpm
