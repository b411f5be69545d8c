#include "delays/result_writers.hpp"

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>
#include <unordered_map>

#include "delays/result_texts.hpp"

namespace bpm {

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

/// A number without the sign position and the trailing blank of its printed
/// form: "500", "62.5", ".5" (the caller puts the 0 before a bare point).
std::string_view digits_of(const NumberText& text) {
  std::string_view digits(text.characters.data(), text.length);
  if (!digits.empty() && digits.front() == ' ') digits.remove_prefix(1);
  if (!digits.empty() && digits.back() == ' ') digits.remove_suffix(1);
  return digits;
}

/// A number as the new outputs write it: a bare point gets its leading 0, so
/// that it is a valid JSON number.
template <class Out>
void put_number(Out& out, const NumberText& text) {
  std::string_view digits = digits_of(text);
  if (digits.starts_with('-')) {
    out += '-';
    digits.remove_prefix(1);
  }
  if (digits.starts_with('.')) out += '0';
  out += digits;
}

/// A printed number's characters are copied in this size, which takes the
/// longest whole; the copy runs past the number's end into room that the
/// next piece writes over.
constexpr std::size_t kNumberCopy = 16;
/// Room beyond a piece for such copies.
constexpr std::size_t kCopySlack = 2 * kNumberCopy;
constexpr char kBlanks[kNumberCopy + 1] = "                ";

/// Writes a number as put_number does, at `at`, with kNumberCopy bytes of
/// room beyond it; returns its end. Every result's number is positive, with
/// a digit first, and is one copy.
char* write_number(char* at, const NumberText& text) {
  const char* const characters = text.characters.data();
  if (text.length >= 3 && characters[0] == ' ' && characters[1] != '.') [[likely]] {
    std::memcpy(at, characters + 1, kNumberCopy);
    return at + (text.length - 2);
  }
  std::string_view digits = digits_of(text);
  if (digits.starts_with('-')) {
    *at++ = '-';
    digits.remove_prefix(1);
  }
  if (digits.starts_with('.')) *at++ = '0';
  std::memcpy(at, digits.data(), digits.size());
  return at + digits.size();
}

char* write_text(char* at, std::string_view text) {
  std::memcpy(at, text.data(), text.size());
  return at + text.size();
}

/// n blanks, n at most kNumberCopy.
char* write_blanks(char* at, std::size_t n) {
  std::memcpy(at, kBlanks, kNumberCopy);
  return at + n;
}

struct OutputAppender {
  OutputBuffer& out;
  OutputAppender& operator+=(std::string_view text) {
    out.put(text);
    return *this;
  }
  OutputAppender& operator+=(char c) {
    out.put(c);
    return *this;
  }
};

/// The widths of a column of numbers aligned on their points: the part up to
/// the point and the part from it on. A whole number has its point after its
/// last digit, and so has a number in the exponent form, whose mantissa's
/// point is no decimal point of the column: 1.293474E+7 ends where the units
/// of the others stand.
struct NumberColumn {
  std::size_t whole = 0;
  std::size_t fraction = 0;

  static std::pair<std::size_t, std::size_t> parts(const NumberText& text) {
    const std::string_view digits = digits_of(text);
    const std::size_t point = digits.find('E') != std::string_view::npos
                                  ? digits.size()
                                  : std::min(digits.find('.'), digits.size());
    const bool bare_point = point == (digits.starts_with('-') ? 1u : 0u);
    return {point + (bare_point ? 1 : 0), digits.size() - point};
  }
  void widen(const NumberText& text) {
    const auto [w, f] = parts(text);
    whole = std::max(whole, w);
    fraction = std::max(fraction, f);
  }
  /// The number padded on both sides to the column's width.
  void put(std::string& line, const NumberText& text) const {
    const auto [w, f] = parts(text);
    line.append(whole - w, ' ');
    put_number(line, text);
    line.append(fraction - f, ' ');
  }
  void put_blank(std::string& line) const { line.append(whole + fraction, ' '); }
};

/// A column's widths for the table: the widest part up to the point and
/// from it on, as NumberColumn finds them.
struct ColumnWidths {
  std::uint8_t whole = 0;
  std::uint8_t fraction = 0;
  void widen(std::uint8_t w, std::uint8_t f) {
    whole = std::max(whole, w);
    fraction = std::max(fraction, f);
  }
};

/// A number padded on both sides to its column's widths, from its parts.
char* write_aligned(char* at, const NumberText& text, ColumnWidths column, std::uint8_t whole,
                    std::uint8_t fraction) {
  at = write_blanks(at, column.whole - whole);
  at = write_number(at, text);
  return write_blanks(at, column.fraction - fraction);
}

/// What stands around the fields of a note value, in a format that gives
/// them in the order name, kind, milliseconds and rate.
struct NoteMarks {
  std::string_view before_name, before_kind, before_ms, before_hz, after;
};
constexpr NoteMarks kCsvNote = {",", ",", ",", ",", "\n"};
constexpr NoteMarks kJsonNote = {"{\"note\":\"", "\",\"kind\":\"", "\",\"ms\":", ",\"hz\":", "}"};

void end_line(std::string& line, OutputBuffer& out) {
  while (!line.empty() && line.back() == ' ') line.pop_back();
  line += '\n';
  out.put(line);
  line.clear();
}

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
}

void ResultWriter::start() {
  if (options_.format != OutputFormat::csv) return;
  out_.put(options_.hz ? "tempo,note,kind,ms,hz\n" : "tempo,note,kind,ms\n");
}

void ResultWriter::write(const TempoResult& result) {
  switch (options_.format) {
    case OutputFormat::text:
      if (written_any_) out_.put('\n');
      if (classic_) {
        write_classic_block(result);
      } else {
        write_table(result);
      }
      write_reverb_rows(result);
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
  std::array<NumberColumn, 3> times;
  std::size_t preset_width = 0;
  for (std::size_t i = 0; i < result.reverb.size(); ++i) {
    times[0].widen(result.reverb[i].pre_delay);
    times[1].widen(result.reverb[i].decay);
    times[2].widen(result.reverb[i].total);
    preset_width = std::max(preset_width, reverb_presets()[i].name.size());
  }
  for (std::size_t i = 0; i < result.reverb.size(); ++i) {
    const std::string_view name = reverb_presets()[i].name;
    line_ += name;
    line_.append(preset_width - name.size(), ' ');
    line_ += "  pre-delay ";
    times[0].put(line_, result.reverb[i].pre_delay);
    line_ += " ms  decay ";
    times[1].put(line_, result.reverb[i].decay);
    line_ += " ms  total ";
    times[2].put(line_, result.reverb[i].total);
    line_ += " ms";
    end_line(line_, out_);
  }
}

void ResultWriter::write_csv(const TempoResult& result) {
  OutputAppender out{out_};
  char tempo[kNumberCopy + kCopySlack];
  const auto tempo_length = static_cast<std::size_t>(write_number(tempo, result.tempo) - tempo);
  const std::size_t count = std::min(options_.notes.size(), result.notes.size());
  for (std::size_t i = 0; i < count; ++i) {
    // The tempo, the note value's fields, its milliseconds and its rate.
    const std::string& fields = note_fields_[i];
    char* const start = out_.room(fields.size() + 3 * kNumberCopy + kCopySlack);
    std::memcpy(start, tempo, kNumberCopy);
    char* at = write_text(start + tempo_length, fields);
    at = write_number(at, result.notes[i].ms);
    if (options_.hz) {
      *at++ = ',';
      at = write_number(at, result.notes[i].hz);
    }
    *at++ = '\n';
    out_.commit(static_cast<std::size_t>(at - start));
  }
  for (std::size_t i = 0; i < result.reverb.size(); ++i) {
    const ReverbResult& times = result.reverb[i];
    const std::pair<std::string_view, const NumberText*> rows[] = {
        {"pre-delay", &times.pre_delay}, {"decay", &times.decay}, {"total", &times.total}};
    for (const auto& [kind, time] : rows) {
      put_number(out, result.tempo);
      out += ',';
      out += reverb_presets()[i].name;
      out += ',';
      out += kind;
      out += ',';
      put_number(out, *time);
      if (options_.hz) out += ',';  // a reverb time has no rate
      out += '\n';
    }
  }
}

void ResultWriter::write_json(const TempoResult& result) {
  OutputAppender out{out_};
  char* start = out_.room(9 + kNumberCopy + 10 + kCopySlack);
  char* at = write_text(start, "{\"tempo\":");
  at = write_number(at, result.tempo);
  at = write_text(at, ",\"notes\":[");
  out_.commit(static_cast<std::size_t>(at - start));
  const std::size_t count = std::min(options_.notes.size(), result.notes.size());
  for (std::size_t i = 0; i < count; ++i) {
    const std::string& fields = note_fields_[i];
    start = out_.room(fields.size() + 2 * kNumberCopy + 10 + kCopySlack);
    at = start;
    if (i > 0) *at++ = ',';
    at = write_text(at, fields);
    at = write_number(at, result.notes[i].ms);
    if (options_.hz) {
      at = write_text(at, kJsonNote.before_hz);
      at = write_number(at, result.notes[i].hz);
    }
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
      out += '}';
    }
    out += ']';
  }
  out += "}\n";
}

}  // namespace bpm
