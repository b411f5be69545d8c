#pragma once

#include <array>
#include <string>
#include <vector>

#include "delays/answer_options.hpp"
#include "delays/tempo_answer.hpp"
#include "platform/output_buffer.hpp"

namespace bpm {

/// Writes the answers in the format the options ask for: text blocks
/// separated by an empty line, CSV rows under one header, or one JSON object
/// a line.
class AnswerWriter {
 public:
  AnswerWriter(const AnswerOptions& options, OutputBuffer& out);

  /// What comes before the first answer: the CSV header.
  void start();
  void write(const TempoAnswer& answer);

 private:
  void write_classic_block(const TempoAnswer& answer);
  void write_table(const TempoAnswer& answer);
  /// The reverb presets' rows, below the block or the table.
  void write_reverb_rows(const TempoAnswer& answer);
  void write_csv(const TempoAnswer& answer);
  void write_json(const TempoAnswer& answer);

  const AnswerOptions& options_;
  bool classic_;
  OutputBuffer& out_;
  /// The note values' names, "1/4" and so on, made once.
  std::vector<std::string> note_names_;
  bool answered_ = false;
  /// A row of the text table: one fraction of a whole note, and its answer
  /// for each kind.
  struct TableRow {
    /// The index of its first note value.
    std::size_t name;
    std::array<const NoteAnswer*, 3> cells{};
  };
  /// The table of the answer being written and a line of it as it is built;
  /// their room is kept from one answer to the next.
  std::vector<TableRow> rows_;
  std::string line_;
};

}  // namespace bpm
