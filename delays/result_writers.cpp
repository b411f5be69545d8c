// The writers of the results: text blocks and tables, CSV rows and JSON
// Lines, each built in place in the output.
#include "delays/result_writers.hpp"

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>
#include <unordered_map>

#include "delays/result_texts.hpp"
#include "delays/time_rows.hpp"
#include "delays/written_numbers.hpp"

namespace bpm {

using namespace answer_text;

namespace {

/// A label and its line end, in a slot of a fixed size.
struct LabelLine {
  std::array<char, 32> bytes{};
  std::size_t length = 0;
};

const std::array<LabelLine, 5>& label_lines() {
  static const std::array<LabelLine, 5> lines = [] {
    std::array<LabelLine, 5> made{};
    for (std::size_t i = 0; i < made.size(); ++i) {
      const std::string_view label = kFormNoteLabels[i];
      label.copy(made[i].bytes.data(), label.size());
      made[i].bytes[label.size()] = '\n';
      made[i].length = label.size() + 1;
    }
    return made;
  }();
  return lines;
}

/// What stands around the fields of a note value, in a format that gives
/// them in the order name, kind, milliseconds and rate.
struct NoteMarks {
  std::string_view before_name, before_kind, before_ms, before_hz, after;
};
constexpr NoteMarks kCsvNote = {",", ",", ",", ",", "\n"};
constexpr NoteMarks kJsonNote = {"{\"note\":\"", "\",\"kind\":\"", "\",\"ms\":", ",\"hz\":", "}"};

}  // namespace

ResultWriter::ResultWriter(const ResultOptions& options, OutputBuffer& out)
    : options_(options), classic_(options.classic_block()), out_(out) {
  for (const NoteValue& note : options.notes) note_names_.push_back(note_name(note));
  const NoteMarks& marks = options.format == OutputFormat::json ? kJsonNote : kCsvNote;
  for (std::size_t i = 0; i < options.notes.size(); ++i) {
    std::string fields;
    fields += marks.before_name;
    fields += note_names_[i];
    fields += marks.before_kind;
    fields += kind_name(options.notes[i].kind);
    fields += marks.before_ms;
    note_fields_.push_back(std::move(fields));
  }

  // The table: one row a fraction of a whole note, in the order first
  // named, found by name once, so that writing a table takes a time linear
  // in the number of note values. A note value named twice is shown once.
  std::unordered_map<std::string_view, std::size_t> row_of_name;
  std::size_t name_width = 0;
  for (std::size_t i = 0; i < options.notes.size(); ++i) {
    const auto [found, added] = row_of_name.try_emplace(note_names_[i], rows_.size());
    if (added) rows_.push_back({note_names_[i], {}});
    const auto kind = static_cast<std::size_t>(options.notes[i].kind);
    TableCell& cell = rows_[found->second].cells[kind];
    if (cell.note < 0) cell.note = static_cast<int>(i);
    kinds_shown_[kind] = true;
    name_width = std::max(name_width, note_names_[i].size());
  }
  // What precedes a cell's number: two blanks, and the kind's name and a
  // blank unless it is straight or the kinds stand above their columns;
  // only blanks where the row has no such note.
  kinds_above_ = options.hz && (kinds_shown_[static_cast<std::size_t>(NoteKind::dotted)] ||
                                kinds_shown_[static_cast<std::size_t>(NoteKind::triplet)]);
  for (const NoteKind kind : {NoteKind::straight, NoteKind::dotted, NoteKind::triplet}) {
    const auto k = static_cast<std::size_t>(kind);
    before_cell_[k] = "  ";
    if (kind != NoteKind::straight && !kinds_above_) {
      before_cell_[k] += std::string(kind_name(kind)) + ' ';
    }
    before_blank_cell_[k] = std::string(before_cell_[k].size(), ' ');
  }
  for (TableRow& row : rows_) row.name.resize(name_width, ' ');
  // A cell: what precedes it, two numbers padded to at most twice a
  // number's length each, and their units.
  constexpr std::size_t kLongestCell = 10 + 2 * (2 * kNumberCopy + 3) + 2;
  longest_row_ = name_width + 3 * kLongestCell + 1;
  prepare_additions();
}

void ResultWriter::start() {
  if (options_.format != OutputFormat::csv) return;
  out_.put(options_.hz ? "tempo,note,kind,ms,hz" : "tempo,note,kind,ms");
  write_csv_sample_fields(true);
  out_.put('\n');
}

void ResultWriter::write(const TempoResult& result) {
  switch (options_.format) {
    case OutputFormat::text:
      if (written_any_) out_.put('\n');
      if (!result.name.empty()) write_name(result.name);
      if (classic_) {
        write_classic_block(result);
      } else {
        write_table(result);
      }
      write_reverb_rows(result);
      if (adds_rows_) write_added_rows(result);
      break;
    case OutputFormat::csv:
      write_csv(result);
      break;
    case OutputFormat::json:
      write_json(result);
      break;
  }
  written_any_ = true;
}

void ResultWriter::write_classic_block(const TempoResult& result) {
  // The block is made in place in the output, each piece copied in a fixed
  // size that takes it whole (a printed number has at most 16 characters
  // with seven digits, a label and its line end at most 32); the copies run
  // past a piece's end into room that the next piece writes over.
  char* const block = out_.room(kNumberCopy + 4 + kFormNoteLabels.size() * (kNumberCopy + 32));
  std::size_t length = 0;
  // The tempo as it was understood: the trailing blank of its printed form
  // separates it from "BPM", and an accepted tempo has no sign.
  std::memcpy(block, result.tempo.characters.data() + 1, kNumberCopy);
  length += result.tempo.length - 1u;
  std::memcpy(block + length, "BPM\n", 4);
  length += 4;
  for (std::size_t i = 0; i < kFormNoteLabels.size() && i < result.notes.size(); ++i) {
    const NumberText& ms = result.notes[i].ms;
    std::memcpy(block + length, ms.characters.data(), kNumberCopy);
    length += ms.length;
    const LabelLine& label = label_lines()[i];
    std::memcpy(block + length, label.bytes.data(), label.bytes.size());
    length += label.length;
  }
  out_.commit(length);
}

void ResultWriter::write_table(const TempoResult& result) {
  char* at = out_.room(kNumberCopy + 5 + kCopySlack);
  char* start = at;
  at = write_number(at, result.tempo);
  at = write_text(at, " BPM\n");
  out_.commit(static_cast<std::size_t>(at - start));

  // A column for each kind asked for, straight, dotted and triplet, its
  // numbers aligned on their points.
  const std::size_t count = std::min(options_.notes.size(), result.notes.size());
  number_parts_.resize(count);
  std::array<ColumnWidths, 3> ms_columns, hz_columns;
  std::fill(table_samples_.begin(), table_samples_.end(), ColumnWidths{});
  for (std::size_t i = 0; i < count; ++i) {
    const auto kind = static_cast<std::size_t>(options_.notes[i].kind);
    auto& parts = number_parts_[i];
    const auto [ms_whole, ms_fraction] = NumberColumn::parts(result.notes[i].ms);
    parts[0] = static_cast<std::uint8_t>(ms_whole);
    parts[1] = static_cast<std::uint8_t>(ms_fraction);
    ms_columns[kind].widen(parts[0], parts[1]);
    if (options_.hz) {
      const auto [hz_whole, hz_fraction] = NumberColumn::parts(result.notes[i].hz);
      parts[2] = static_cast<std::uint8_t>(hz_whole);
      parts[3] = static_cast<std::uint8_t>(hz_fraction);
      hz_columns[kind].widen(parts[2], parts[3]);
    }
    if (rates_ > 0) widen_table_samples(result, i, kind);
  }
  if (kinds_above_) {
    std::array<std::size_t, 3> cell_widths{};
    for (std::size_t k = 0; k < 3; ++k) {
      cell_widths[k] = ms_columns[k].whole + ms_columns[k].fraction + 3u + 2u +
                       hz_columns[k].whole + hz_columns[k].fraction + 3u;
    }
    write_kinds_line(cell_widths);
  }
  for (const TableRow& row : rows_) {
    start = out_.room(longest_row_ + kCopySlack);
    at = write_text(start, row.name);
    for (std::size_t k = 0; k < 3; ++k) {
      if (!kinds_shown_[k]) continue;
      const TableCell& cell = row.cells[k];
      if (cell.note < 0 || static_cast<std::size_t>(cell.note) >= count) {
        at = write_text(at, before_blank_cell_[k]);
        std::size_t blanks = ms_columns[k].whole + ms_columns[k].fraction + 3u;
        if (options_.hz) blanks += 2u + hz_columns[k].whole + hz_columns[k].fraction + 3u;
        if (rates_ > 0) blanks += table_samples_width(k);
        std::memset(at, ' ', blanks);
        at += blanks;
        continue;
      }
      at = write_text(at, before_cell_[k]);
      const auto note = static_cast<std::size_t>(cell.note);
      const auto& parts = number_parts_[note];
      at = write_aligned(at, result.notes[note].ms, ms_columns[k], parts[0], parts[1]);
      at = write_text(at, " ms");
      if (options_.hz) {
        at = write_text(at, "  ");
        at = write_aligned(at, result.notes[note].hz, hz_columns[k], parts[2], parts[3]);
        at = write_text(at, " Hz");
      }
      if (rates_ > 0) at = write_table_samples(at, result, note, k);
    }
    // No blanks at the end of a line.
    while (at != start && at[-1] == ' ') --at;
    *at++ = '\n';
    out_.commit(static_cast<std::size_t>(at - start));
  }
}

void ResultWriter::write_kinds_line(const std::array<std::size_t, 3>& cell_widths) {
  line_.assign(rows_.empty() ? 0 : rows_.front().name.size(), ' ');
  for (const NoteKind kind : {NoteKind::straight, NoteKind::dotted, NoteKind::triplet}) {
    const auto k = static_cast<std::size_t>(kind);
    if (!kinds_shown_[k]) continue;
    const std::string_view name = kind_name(kind);
    line_ += before_cell_[k];
    line_ += name;
    line_.append(cell_widths[k] - std::min(cell_widths[k], name.size()), ' ');
  }
  end_line(line_, out_);
}

void ResultWriter::write_reverb_rows(const TempoResult& result) {
  if (result.reverb.empty()) return;
  constexpr std::size_t kPresets = 4;
  const std::size_t count = std::min(result.reverb.size(), kPresets);
  std::array<std::string_view, kPresets> names;
  std::array<const NumberText*, 3 * kPresets> times{};
  for (std::size_t i = 0; i < count; ++i) {
    names[i] = reverb_presets()[i].name;
    times[3 * i] = &result.reverb[i].pre_delay;
    times[3 * i + 1] = &result.reverb[i].decay;
    times[3 * i + 2] = &result.reverb[i].total;
  }
  static constexpr std::array<std::string_view, 3> kParts = {"pre-delay", "decay", "total"};
  write_time_rows({{names.data(), count},
                   kParts,
                   {times.data(), 3 * count},
                   result.added.reverb_samples,
                   sample_units_},
                  line_, out_);
}

void ResultWriter::write_csv(const TempoResult& result) {
  OutputAppender out{out_};
  char tempo[kNumberCopy + kCopySlack];
  const auto tempo_length = static_cast<std::size_t>(write_number(tempo, result.tempo) - tempo);
  if (!result.name.empty()) write_csv_name_row(result.name, &result.tempo, nullptr);
  const std::size_t count = std::min(options_.notes.size(), result.notes.size());
  const std::size_t rates = rates_;
  for (std::size_t i = 0; i < count; ++i) {
    // The tempo, the note value's fields, its milliseconds, its rate and its
    // samples.
    const std::string& fields = note_fields_[i];
    char* const start = out_.room(fields.size() + (3 + rates) * kNumberCopy + rates + kCopySlack);
    std::memcpy(start, tempo, kNumberCopy);
    char* at = write_text(start + tempo_length, fields);
    at = write_number(at, result.notes[i].ms);
    if (options_.hz) {
      *at++ = ',';
      at = write_number(at, result.notes[i].hz);
    }
    if (rates > 0) at = write_csv_samples(at, result.added.note_samples, i * rates);
    *at++ = '\n';
    out_.commit(static_cast<std::size_t>(at - start));
  }
  for (std::size_t i = 0; i < result.reverb.size(); ++i) {
    const ReverbResult& times = result.reverb[i];
    const std::pair<std::string_view, const NumberText*> rows[] = {
        {"pre-delay", &times.pre_delay}, {"decay", &times.decay}, {"total", &times.total}};
    for (std::size_t part = 0; part < std::size(rows); ++part) {
      put_number(out, result.tempo);
      out += ',';
      out += reverb_presets()[i].name;
      out += ',';
      out += rows[part].first;
      out += ',';
      put_number(out, *rows[part].second);
      if (options_.hz) out += ',';  // a reverb time has no rate
      if (rates > 0) {
        char* const start = out_.room(rates * (kNumberCopy + 1) + kCopySlack);
        out_.commit(static_cast<std::size_t>(
            write_csv_samples(start, result.added.reverb_samples, (3 * i + part) * rates) - start));
      }
      out += '\n';
    }
  }
  if (adds_rows_) write_added_csv(result);
}

void ResultWriter::write_json(const TempoResult& result) {
  OutputAppender out{out_};
  if (!result.name.empty()) write_name(result.name);
  char* start = out_.room(9 + kNumberCopy + 10 + kCopySlack);
  char* at = write_text(start, result.name.empty() ? "{\"tempo\":" : "\"tempo\":");
  at = write_number(at, result.tempo);
  at = write_text(at, ",\"notes\":[");
  out_.commit(static_cast<std::size_t>(at - start));
  const std::size_t count = std::min(options_.notes.size(), result.notes.size());
  const std::size_t rates = rates_;
  for (std::size_t i = 0; i < count; ++i) {
    const std::string& fields = note_fields_[i];
    start = out_.room(fields.size() + 2 * kNumberCopy + 10 + 20 + rates * (kNumberCopy + 12) +
                      kCopySlack);
    at = start;
    if (i > 0) *at++ = ',';
    at = write_text(at, fields);
    at = write_number(at, result.notes[i].ms);
    if (options_.hz) {
      at = write_text(at, kJsonNote.before_hz);
      at = write_number(at, result.notes[i].hz);
    }
    if (rates > 0) at = write_json_samples(at, "samples", result.added.note_samples, i * rates);
    at = write_text(at, kJsonNote.after);
    out_.commit(static_cast<std::size_t>(at - start));
  }
  out += ']';
  if (options_.reverb) {
    out += ",\"reverb\":[";
    for (std::size_t i = 0; i < result.reverb.size(); ++i) {
      if (i > 0) out += ',';
      out += "{\"preset\":\"";
      out += reverb_presets()[i].name;
      out += "\",\"pre_delay_ms\":";
      put_number(out, result.reverb[i].pre_delay);
      out += ",\"decay_ms\":";
      put_number(out, result.reverb[i].decay);
      out += ",\"total_ms\":";
      put_number(out, result.reverb[i].total);
      static constexpr std::string_view kSampleKeys[] = {"pre_delay_samples", "decay_samples",
                                                         "total_samples"};
      for (std::size_t part = 0; part < 3 && rates > 0; ++part) {
        start = out_.room(20 + rates * (kNumberCopy + 12) + kCopySlack);
        out_.commit(static_cast<std::size_t>(write_json_samples(start, kSampleKeys[part],
                                                                result.added.reverb_samples,
                                                                (3 * i + part) * rates) -
                                             start));
      }
      out += '}';
    }
    out += ']';
  }
  if (adds_rows_) write_added_json(result);
  out += "}\n";
}

}  // namespace bpm
