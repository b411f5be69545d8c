// Rows of named times, aligned in columns.
#include "delays/time_rows.hpp"

#include <algorithm>
#include <array>

#include "delays/sample_rates.hpp"
#include "delays/written_numbers.hpp"

namespace bpm {

using namespace answer_text;

namespace {

/// The parts a row holds at most (a reverb's pre-delay, decay and total),
/// and the rates: the columns.
constexpr std::size_t kMostParts = 3;
constexpr std::size_t kMostColumns = kMostParts * kMostSampleRates;

}  // namespace

// The rows are walked twice: the first pass only measures the widest label and number of each
// column, since the padding of the first row already depends on the last one.
void write_time_rows(const TimeRows& rows, std::string& line, OutputBuffer& out) {
  // Parts beyond kMostParts are left out, but the indexes below still step by rows.parts.size(),
  // so the later rows keep their own entries.
  const std::size_t parts = std::min(rows.parts.size(), kMostParts);
  const std::size_t rates = rows.samples.empty() ? 0 : rows.rate_units.size();
  std::array<NumberColumn, kMostParts> times{};
  std::array<NumberColumn, kMostColumns> samples{};
  std::size_t label_width = 0;
  for (std::size_t r = 0; r < rows.labels.size(); ++r) {
    label_width = std::max(label_width, rows.labels[r].size());
    for (std::size_t p = 0; p < parts; ++p) {
      times[p].widen(*rows.times[r * rows.parts.size() + p]);
      for (std::size_t k = 0; k < rates && p * rates + k < kMostColumns; ++k) {
        // With 3 parts and 2 rates, row 2's part 1 at rate 1 is samples[(2 × 3 + 1) × 2 + 1] =
        // samples[15] and belongs to column 1 × 2 + 1 = 3.
        samples[p * rates + k].widen(rows.samples[(r * rows.parts.size() + p) * rates + k]);
      }
    }
  }
  for (std::size_t r = 0; r < rows.labels.size(); ++r) {
    line += rows.labels[r];
    line.append(label_width - rows.labels[r].size(), ' ');
    for (std::size_t p = 0; p < parts; ++p) {
      line += "  ";
      if (!rows.parts[p].empty()) {
        line += rows.parts[p];
        line += ' ';
      }
      times[p].put(line, *rows.times[r * rows.parts.size() + p]);
      line += " ms";
      for (std::size_t k = 0; k < rates && p * rates + k < kMostColumns; ++k) {
        line += "  ";
        samples[p * rates + k].put(line, rows.samples[(r * rows.parts.size() + p) * rates + k]);
        line += rows.rate_units[k];
      }
    }
    // Clears the line too, so the next label starts at its beginning.
    end_line(line, out);
  }
}

}  // namespace bpm
