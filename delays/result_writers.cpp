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

constexpr std::array<NoteKind, 3> kKinds = {NoteKind::straight, NoteKind::dotted,
                                            NoteKind::triplet};

/// What stands around the fields of a note value, in a format that gives
/// them in the order name, kind, milliseconds and rate.
struct NoteMarks {
  std::string_view before_name, before_kind, before_ms, before_hz, after;
};
constexpr NoteMarks kCsvNote = {",", ",", ",", ",", "\n"};
constexpr NoteMarks kJsonNote = {"{\"note\":\"", "\",\"kind\":\"", "\",\"ms\":", ",\"hz\":", "}"};

/// One note value's fields with their marks; the rate only when asked for.
template <class Out>
void put_note(Out& out, const NoteMarks& marks, std::string_view name, NoteKind kind,
              const NoteResult& note, bool hz) {
  out += marks.before_name;
  out += name;
  out += marks.before_kind;
  out += kind_name(kind);
  out += marks.before_ms;
  put_number(out, note.ms);
  if (hz) {
    out += marks.before_hz;
    put_number(out, note.hz);
  }
  out += marks.after;
}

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
  // The rows are found by name once, so that writing a table takes a time
  // linear in the number of note values.
  std::unordered_map<std::string_view, std::size_t> row_of_name;
  std::vector<std::array<bool, 3>> taken;
  for (std::size_t i = 0; i < options.notes.size(); ++i) {
    const auto [found, added] = row_of_name.try_emplace(note_names_[i], row_names_.size());
    if (added) {
      row_names_.push_back(i);
      taken.emplace_back();
    }
    const std::size_t row = found->second;
    const auto kind = static_cast<std::size_t>(options.notes[i].kind);
    places_.push_back({row, !taken[row][kind]});
    taken[row][kind] = true;
    kinds_shown_[kind] = true;
    name_width_ = std::max(name_width_, note_names_[i].size());
  }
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
  constexpr std::size_t kNumberCopy = 16;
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
  OutputAppender heading{out_};
  put_number(heading, result.tempo);
  out_.put(" BPM\n");

  // One row a fraction of a whole note, in the order first named; a column
  // for each kind asked for, straight, dotted and triplet.
  cells_.assign(row_names_.size(), {});
  std::array<NumberColumn, 3> ms_columns, hz_columns;
  for (std::size_t i = 0; i < places_.size() && i < result.notes.size(); ++i) {
    const auto kind = static_cast<std::size_t>(options_.notes[i].kind);
    if (places_[i].shown) cells_[places_[i].row][kind] = &result.notes[i];
    ms_columns[kind].widen(result.notes[i].ms);
    if (options_.hz) hz_columns[kind].widen(result.notes[i].hz);
  }
  for (std::size_t row = 0; row < cells_.size(); ++row) {
    const std::string& name = note_names_[row_names_[row]];
    line_ += name;
    line_.append(name_width_ - name.size(), ' ');
    for (const NoteKind kind : kKinds) {
      const auto k = static_cast<std::size_t>(kind);
      if (!kinds_shown_[k]) continue;
      const NoteResult* cell = cells_[row][k];
      const std::string_view label = kind == NoteKind::straight ? "" : kind_name(kind);
      line_ += "  ";
      if (cell != nullptr) {
        line_ += label;
      } else {
        line_.append(label.size(), ' ');
      }
      if (!label.empty()) line_ += ' ';
      if (cell == nullptr) {
        ms_columns[k].put_blank(line_);
        line_ += "   ";
        if (options_.hz) {
          line_ += "  ";
          hz_columns[k].put_blank(line_);
          line_ += "   ";
        }
        continue;
      }
      ms_columns[k].put(line_, cell->ms);
      line_ += " ms";
      if (options_.hz) {
        line_ += "  ";
        hz_columns[k].put(line_, cell->hz);
        line_ += " Hz";
      }
    }
    end_line(line_, out_);
  }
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
  for (std::size_t i = 0; i < options_.notes.size() && i < result.notes.size(); ++i) {
    put_number(out, result.tempo);
    put_note(out, kCsvNote, note_names_[i], options_.notes[i].kind, result.notes[i], options_.hz);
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
  out += "{\"tempo\":";
  put_number(out, result.tempo);
  out += ",\"notes\":[";
  for (std::size_t i = 0; i < options_.notes.size() && i < result.notes.size(); ++i) {
    if (i > 0) out += ',';
    put_note(out, kJsonNote, note_names_[i], options_.notes[i].kind, result.notes[i], options_.hz);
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
