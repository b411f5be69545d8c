// The parts of the results that the options and the setlist's notation add,
// in each format: a song's name, the times in samples, the bars of a meter,
// the swung pairs, and the tempos of a delay time.
#include <algorithm>
#include <string>
#include <string_view>

#include "delays/meter.hpp"
#include "delays/result_writers.hpp"
#include "delays/sample_rates.hpp"
#include "delays/swing.hpp"
#include "delays/time_rows.hpp"
#include "delays/written_numbers.hpp"

namespace bpm {

using namespace answer_text;

namespace {

/// The longest name as shown: 64 characters of up to 9 bytes each (an
/// escape), and "...".
constexpr std::size_t kLongestShownName = 64 * 9 + 3;

/// Writes a JSON string of shown text at `at`, which has room for twice its
/// length and its quotes: its characters are printable, so only the quote
/// and the backslash need escapes.
char* write_json_string(char* at, std::string_view text) {
  *at++ = '"';
  for (const char c : text) {
    // The escape goes in ahead of the character it protects, so a"b takes 6 bytes with its quotes:
    // the three characters, one backslash and the two outer quotes. Bytes other than these two
    // pass through unchanged.
    if (c == '"' || c == '\\') *at++ = '\\';
    *at++ = c;
  }
  *at++ = '"';
  return at;
}

/// Writes a CSV field of shown text at `at`, with the same room: in quotes
/// when it holds a comma or a quote, each quote doubled.
char* write_csv_field(char* at, std::string_view text) {
  // A name with neither character is written bare. Otherwise the field A "B" comes out as "A
  // ""B""", which is why the room must allow twice the length and two more bytes.
  if (std::none_of(text.begin(), text.end(), [](char c) { return c == ',' || c == '"'; })) {
    return write_text(at, text);
  }
  *at++ = '"';
  for (const char c : text) {
    if (c == '"') *at++ = '"';
    *at++ = c;
  }
  *at++ = '"';
  return at;
}

/// The names of a swung pair's parts in the text, their CSV kinds, and their
/// JSON keys.
constexpr std::string_view kSwingPartNames[] = {"pair", "long", "short"};
constexpr std::string_view kSwingKinds[] = {"swing pair", "swing long", "swing short"};
// These keys bring their own comma, quotes and colon, because they are appended as they stand. The
// sample keys below are bare names, because write_json_samples adds the punctuation. All four
// arrays follow the order in which the calculator stores a swung pair: pair, long, short.
constexpr std::string_view kSwingTimeKeys[] = {",\"pair_ms\":", ",\"long_ms\":", ",\"short_ms\":"};
constexpr std::string_view kSwingSampleKeys[] = {"pair_samples", "long_samples", "short_samples"};

}  // namespace

// Builds once, from the options, the labels, units and widths that the writers below reuse for
// each result. It appends to its vectors and adds to longest_row_, so a second call would double
// the labels and the units. It reads note_names_, which must already hold a name for each of the
// options' notes.
void ResultWriter::prepare_additions() {
  const std::size_t rates = options_.sample_rates.size();
  rates_ = rates;
  adds_rows_ = options_.meter.has_value() || options_.swing.has_value();
  std::size_t longest_unit = 0;
  for (const std::uint32_t rate : options_.sample_rates) {
    sample_units_.push_back(" samples at " + rate_label(rate));
    rate_keys_.push_back(std::to_string(rate));
    longest_unit = std::max(longest_unit, sample_units_.back().size());
  }
  // One column for each of three kinds at each rate, found at kind * rates + rate. With 2 rates,
  // kind 1 has columns 2 and 3.
  table_samples_.resize(3 * rates);
  // Each kind's cell holds a count at each rate: two blanks, the count
  // padded to at most twice its room, and its unit.
  longest_row_ += 3 * rates * (2 + 2 * kNumberCopy + longest_unit);
  if (options_.meter) {
    meter_name_ = meter_name(*options_.meter);
    // Labels follow the order of kBarCounts, which is also the order of the calculator's bar
    // times, so one index serves both. The text " of " matters beyond display: write_added_csv
    // cuts the label there.
    for (const std::uint32_t bars : kBarCounts) {
      bar_labels_.push_back(std::to_string(bars) + (bars == 1 ? " bar of " : " bars of ") +
                            meter_name_);
    }
  }
  if (options_.swing) {
    for (const SwungNote& note : kSwungNotes) {
      swing_labels_.push_back(std::string(note.name) + " swing " + std::to_string(*options_.swing) +
                              "%");
    }
  }
  for (std::size_t i = 0; i < options_.notes.size(); ++i) {
    list_name_width_ = std::max(list_name_width_, note_names_[i].size());
    // Straight notes do not count towards the width. When the list holds no other kind the width
    // stays 0, and write_delay_time_text leaves the kind column out altogether.
    if (options_.notes[i].kind != NoteKind::straight) {
      list_kind_width_ = std::max(list_kind_width_, kind_name(options_.notes[i].kind).size());
    }
  }
}

// Puts a song's name in front of its result. In JSON this opens the result's object and ends in a
// comma, so the caller must go on with its first key, without a brace, and close the object
// itself. In the other case the name and a colon go straight to the output, ahead of the line that
// follows.
void ResultWriter::write_name(const std::string& name) {
  if (options_.format == OutputFormat::json) {
    char* const start = out_.room(10 + 2 * std::min(name.size(), kLongestShownName));
    char* at = write_text(start, "{\"name\":");
    at = write_json_string(at, std::string_view(name).substr(0, kLongestShownName));
    *at++ = ',';
    out_.commit(static_cast<std::size_t>(at - start));
    return;
  }
  out_.put(name);
  out_.put(": ");
}

// Writes the sample columns of the header, such as ",samples_48000" for a rate of 48000, or for a
// row that has no samples one bare comma per rate, so that the row keeps as many fields as the
// header.
void ResultWriter::write_csv_sample_fields(bool header) {
  for (const std::string& key : rate_keys_) {
    out_.put(header ? ",samples_" : ",");
    if (header) out_.put(key);
  }
}

// Writes a row that carries only a song's name, in the note column with "name" as its kind. A null
// tempo or ms leaves that field empty but keeps its comma, so the columns still line up.
void ResultWriter::write_csv_name_row(const std::string& name, const NumberText* tempo,
                                      const NumberText* ms) {
  const std::string_view shown = std::string_view(name).substr(0, kLongestShownName);
  // The 10 is the fixed text at its longest: the comma after the tempo, two quotes around the
  // name, the six bytes of ",name," and the comma of the rate column. Then come a comma per sample
  // rate and the line end.
  char* const start = out_.room(2 * kNumberCopy + 2 * shown.size() + 10 + rates_ + 1 + kCopySlack);
  char* at = start;
  if (tempo != nullptr) at = write_number(at, *tempo);
  *at++ = ',';
  at = write_csv_field(at, shown);
  at = write_text(at, ",name,");
  if (ms != nullptr) at = write_number(at, *ms);
  if (options_.hz) *at++ = ',';
  for (std::size_t r = 0; r < rates_; ++r) *at++ = ',';
  *at++ = '\n';
  out_.commit(static_cast<std::size_t>(at - start));
}

// Writes one time's counts, a field per rate, starting at index `first` of a list that holds the
// rates' counts side by side for one time after another. The caller must have reserved the room
// and commits up to the returned end. A list that ends early stops the loop instead of being read
// past its end.
char* ResultWriter::write_csv_samples(char* at, const std::vector<NumberText>& samples,
                                      std::size_t first) const {
  for (std::size_t r = 0; r < rate_keys_.size() && first + r < samples.size(); ++r) {
    *at++ = ',';
    at = write_number(at, samples[first + r]);
  }
  return at;
}

char* ResultWriter::write_json_samples(char* at, std::string_view key,
                                       const std::vector<NumberText>& samples,
                                       std::size_t first) const {
  // The object is written whole or not at all: without rates, or when the list lacks a full group
  // from `first`, `at` comes back unchanged and the caller commits nothing.
  if (rate_keys_.empty() || first + rate_keys_.size() > samples.size()) return at;
  at = write_text(at, ",\"");
  at = write_text(at, key);
  at = write_text(at, "\":{");
  for (std::size_t r = 0; r < rate_keys_.size(); ++r) {
    if (r > 0) *at++ = ',';
    *at++ = '"';
    at = write_text(at, rate_keys_[r]);
    at = write_text(at, "\":");
    at = write_number(at, samples[first + r]);
  }
  *at++ = '}';
  return at;
}

// First pass of the table's sample cells. Widths must be gathered over the rows before
// write_table_samples or table_samples_width uses them, or the columns will not line up. The note
// picks the counts and the kind picks the columns: with 2 rates, note 4 of kind 1 reads counts 8
// and 9 and widens columns 2 and 3.
void ResultWriter::widen_table_samples(const TempoResult& result, std::size_t note,
                                       std::size_t kind) {
  const std::size_t rates = sample_units_.size();
  for (std::size_t r = 0; r < rates && (note + 1) * rates <= result.added.note_samples.size();
       ++r) {
    const auto [whole, fraction] = NumberColumn::parts(result.added.note_samples[note * rates + r]);
    table_samples_[kind * rates + r].widen(static_cast<std::uint8_t>(whole),
                                           static_cast<std::uint8_t>(fraction));
  }
}

char* ResultWriter::write_table_samples(char* at, const TempoResult& result, std::size_t note,
                                        std::size_t kind) const {
  const std::size_t rates = sample_units_.size();
  // The same test as in widen_table_samples: a note without a full group of counts gets no cells,
  // so its row ends earlier than the others.
  for (std::size_t r = 0; r < rates && (note + 1) * rates <= result.added.note_samples.size();
       ++r) {
    const NumberText& count = result.added.note_samples[note * rates + r];
    const auto [whole, fraction] = NumberColumn::parts(count);
    at = write_text(at, "  ");
    at = write_aligned(at, count, table_samples_[kind * rates + r],
                       static_cast<std::uint8_t>(whole), static_cast<std::uint8_t>(fraction));
    at = write_text(at, sample_units_[r]);
  }
  return at;
}

std::size_t ResultWriter::table_samples_width(std::size_t kind) const {
  std::size_t width = 0;
  const std::size_t rates = sample_units_.size();
  for (std::size_t r = 0; r < rates; ++r) {
    const ColumnWidths& column = table_samples_[kind * rates + r];
    // Mirrors what write_table_samples puts in a cell: two blanks, the aligned count and the unit.
    // A change to the one needs the same change in the other.
    width += 2u + column.whole + column.fraction + sample_units_[r].size();
  }
  return width;
}

void ResultWriter::write_added_rows(const TempoResult& result) {
  const ResultAdditions& added = result.added;
  // The labels exist only when the option is set, and the times must match them in number before
  // they are paired by index. Otherwise the block is left out.
  if (!bar_labels_.empty() && added.bars.ms.size() == bar_labels_.size()) {
    std::array<std::string_view, kBarCounts.size()> labels;
    std::array<const NumberText*, kBarCounts.size()> times{};
    for (std::size_t i = 0; i < labels.size(); ++i) {
      labels[i] = bar_labels_[i];
      // Only pointers and views are gathered here; the numbers stay in the result, which must
      // remain unchanged until write_time_rows returns.
      times[i] = &added.bars.ms[i];
    }
    // A bar is a single time, so its one part has an empty name, where a swung note has three
    // named parts.
    static constexpr std::array<std::string_view, 1> kParts = {""};
    write_time_rows({labels, kParts, times, added.bars.samples, sample_units_}, line_, out_);
  }
  if (!swing_labels_.empty() && added.swing.ms.size() == kSwingParts * swing_labels_.size()) {
    std::array<std::string_view, kSwungNotes.size()> labels;
    std::array<const NumberText*, kSwingParts * kSwungNotes.size()> times{};
    for (std::size_t i = 0; i < labels.size(); ++i) labels[i] = swing_labels_[i];
    // The times stay in stored order, three to a note: the first note's pair, long and short, then
    // the next note's.
    for (std::size_t i = 0; i < times.size(); ++i) times[i] = &added.swing.ms[i];
    write_time_rows({labels, kSwingPartNames, times, added.swing.samples, sample_units_}, line_,
                    out_);
  }
}

void ResultWriter::write_added_csv(const TempoResult& result) {
  OutputAppender out{out_};
  const std::size_t rates = rate_keys_.size();
  // A row of the tempo: its note, its kind, a time and its samples.
  const auto row = [&](std::string_view note, std::string_view kind, const NumberText& time,
                       const std::vector<NumberText>& samples, std::size_t first) {
    put_number(out, result.tempo);
    out += ',';
    out += note;
    out += ',';
    out += kind;
    out += ',';
    put_number(out, time);
    if (options_.hz) out += ',';  // a time of these has no rate
    // The samples bypass the appender and are written into reserved room, then committed by their
    // real length. With no rates that length is 0.
    char* const start = out_.room(rates * (kNumberCopy + 1) + kCopySlack);
    out_.commit(static_cast<std::size_t>(write_csv_samples(start, samples, first) - start));
    out += '\n';
  };
  const ResultAdditions& added = result.added;
  for (std::size_t i = 0; i < added.bars.ms.size() && i < kBarCounts.size(); ++i) {
    const std::string_view label = bar_labels_[i];
    // The meter fills the note column, and the label up to " of " becomes the kind, so "2 bars of"
    // and the meter's name gives the kind "2 bars". The samples of bar i start at i * rates, one
    // group per bar.
    row(meter_name_, label.substr(0, label.find(" of ")), added.bars.ms[i], added.bars.samples,
        i * rates);
  }
  for (std::size_t i = 0; i < added.swing.ms.size(); ++i) {
    // The running index is split into note and part: with three parts, i = 4 is the second note's
    // "swing long", and at 2 rates its samples start at index 8.
    row(kSwungNotes[i / kSwingParts].name, kSwingKinds[i % kSwingParts], added.swing.ms[i],
        added.swing.samples, i * rates);
  }
}

void ResultWriter::write_added_json(const TempoResult& result) {
  OutputAppender out{out_};
  const std::size_t rates = rate_keys_.size();
  const ResultAdditions& added = result.added;
  // A time's key and number, and its samples under their own key.
  const auto time = [&](std::string_view key, const NumberText& ms, std::string_view samples_key,
                        const std::vector<NumberText>& samples, std::size_t first) {
    out += key;
    put_number(out, ms);
    // The 30 covers the fixed text, which with the longest key, short_samples, takes 19 bytes. Of
    // the 12 per rate, 4 go to the comma, the quotes and the colon, and 8 are left for the rate's
    // digits.
    char* const start = out_.room(30 + rates * (kNumberCopy + 12) + kCopySlack);
    out_.commit(
        static_cast<std::size_t>(write_json_samples(start, samples_key, samples, first) - start));
  };
  // The option decides whether the key appears, not the number of times, so a result without bar
  // times still gives an empty array.
  if (options_.meter) {
    out += ",\"bars\":[";
    for (std::size_t i = 0; i < added.bars.ms.size() && i < kBarCounts.size(); ++i) {
      if (i > 0) out += ',';
      out += "{\"meter\":\"";
      out += meter_name_;
      out += "\",\"bars\":";
      out += std::to_string(kBarCounts[i]);
      time(",\"ms\":", added.bars.ms[i], "samples", added.bars.samples, i * rates);
      out += '}';
    }
    out += ']';
  }
  if (options_.swing) {
    out += ",\"swing\":[";
    // Steps by whole notes: the bound lets a note in only when its three parts are present, so the
    // loop over the parts cannot run past the list.
    for (std::size_t i = 0; i + kSwingParts <= added.swing.ms.size(); i += kSwingParts) {
      if (i > 0) out += ',';
      out += "{\"note\":\"";
      out += kSwungNotes[i / kSwingParts].name;
      out += '"';
      for (std::size_t part = 0; part < kSwingParts; ++part) {
        time(kSwingTimeKeys[part], added.swing.ms[i + part], kSwingSampleKeys[part],
             added.swing.samples, (i + part) * rates);
      }
      out += '}';
    }
    out += ']';
  }
}

void ResultWriter::write(const DelayTimeResult& result) {
  switch (options_.format) {
    case OutputFormat::text:
      // The blank line separates results, so it is skipped before the first one.
      if (written_any_) out_.put('\n');
      write_delay_time_text(result);
      break;
    case OutputFormat::csv:
      write_delay_time_csv(result);
      break;
    case OutputFormat::json:
      write_delay_time_json(result);
      break;
  }
  written_any_ = true;
}

void ResultWriter::write_delay_time_text(const DelayTimeResult& result) {
  if (!result.name.empty()) write_name(result.name);
  put_number(line_, result.ms);
  line_ += " ms";
  end_line(line_, out_);
  // A line for each note value, in the order asked for: its name, its kind
  // unless straight, its tempo aligned on the point, and the mark of a
  // tempo that the program does not take.
  NumberColumn tempos;
  // Tempos and notes are paired by index, so the shorter list sets the number of lines.
  const std::size_t count = std::min(result.tempos.size(), options_.notes.size());
  // The widths need a pass of their own, because the first line can only be aligned once the
  // widest tempo is known.
  for (std::size_t i = 0; i < count; ++i) tempos.widen(result.tempos[i].tempo);
  for (std::size_t i = 0; i < count; ++i) {
    line_ += note_names_[i];
    line_.append(list_name_width_ - note_names_[i].size(), ' ');
    if (list_kind_width_ > 0) {
      // A straight note gets an empty kind that is padded to the full width, which keeps its tempo
      // in line with the others.
      const std::string_view kind = options_.notes[i].kind == NoteKind::straight
                                        ? std::string_view{}
                                        : kind_name(options_.notes[i].kind);
      line_ += "  ";
      line_ += kind;
      line_.append(list_kind_width_ - kind.size(), ' ');
    }
    line_ += "  ";
    tempos.put(line_, result.tempos[i].tempo);
    line_ += " BPM";
    if (!result.tempos[i].in_range) line_ += "  out of range";
    end_line(line_, out_);
  }
}

void ResultWriter::write_delay_time_csv(const DelayTimeResult& result) {
  OutputAppender out{out_};
  // The name row has no tempo, since a delay time answers with several. It carries the delay time
  // itself.
  if (!result.name.empty()) write_csv_name_row(result.name, nullptr, &result.ms);
  const std::size_t count = std::min(result.tempos.size(), options_.notes.size());
  for (std::size_t i = 0; i < count; ++i) {
    // At this tempo the note lasts the time: the row of a tempo's answer.
    put_number(out, result.tempos[i].tempo);
    // Nothing is added between the tempo, this entry and the time, so the separating commas have
    // to be part of the entry.
    out += note_fields_[i];
    put_number(out, result.ms);
    // The rate and sample columns stay empty in these rows, but their commas keep the field count
    // equal to that of a tempo's rows.
    if (options_.hz) out += ',';
    write_csv_sample_fields(false);
    out += '\n';
  }
}

void ResultWriter::write_delay_time_json(const DelayTimeResult& result) {
  OutputAppender out{out_};
  if (!result.name.empty()) write_name(result.name);
  // With a name, write_name has already opened the object and written the comma, so a second brace
  // here would break the JSON.
  out += result.name.empty() ? "{\"ms\":" : "\"ms\":";
  put_number(out, result.ms);
  out += ",\"tempos\":[";
  const std::size_t count = std::min(result.tempos.size(), options_.notes.size());
  for (std::size_t i = 0; i < count; ++i) {
    if (i > 0) out += ',';
    out += "{\"note\":\"";
    out += note_names_[i];
    out += "\",\"kind\":\"";
    out += kind_name(options_.notes[i].kind);
    out += "\",\"tempo\":";
    put_number(out, result.tempos[i].tempo);
    out += result.tempos[i].in_range ? ",\"in_range\":true}" : ",\"in_range\":false}";
  }
  // Closes the array and the object, whichever branch opened it, and ends the line, so each delay
  // time's result is one line of JSON.
  out += "]}\n";
}

}  // namespace bpm
