// The sample rates' reading and names, and counts written out in full.
#include "delays/sample_rates.hpp"

#include <charconv>

namespace bpm {

namespace {

/// "48000", "44.1k", "88.2K": a whole number of Hz, or none.
std::optional<std::uint32_t> read_rate(std::string_view item) {
  std::uint64_t scale = 1;
  if (!item.empty() && (item.back() == 'k' || item.back() == 'K')) {
    scale = 1000;
    item.remove_suffix(1);
  }
  const std::size_t point = item.find('.');
  const std::string_view whole = item.substr(0, point);
  const std::string_view fraction =
      point == std::string_view::npos ? std::string_view{} : item.substr(point + 1);
  // An empty item, "k" and ".5k" have no whole part, and "48.k" has a point with nothing after it.
  if (whole.empty() || (point != std::string_view::npos && fraction.empty())) return std::nullopt;
  std::uint64_t value = 0;
  for (const std::string_view digits : {whole, fraction}) {
    for (const char c : digits) {
      // Checking the value before it grows keeps it below 7,680,000,010, so the later
      // multiplication by 1000 still fits 64 bits.
      if (c < '0' || c > '9' || value > kHighestSampleRate * std::uint64_t{1000}) {
        return std::nullopt;
      }
      value = value * 10 + static_cast<std::uint64_t>(c - '0');
    }
  }
  // The digits after the point divide by their power of ten; the rate must
  // come out whole.
  std::uint64_t divisor = 1;
  for (std::size_t i = 0; i < fraction.size(); ++i) {
    if (divisor > scale * std::uint64_t{1000}) return std::nullopt;
    divisor *= 10;
  }
  // "44.1k" gathers 441, which becomes 441000 and, divided by 10, 44100; without the k, 441 leaves
  // a remainder of 1 and is refused.
  value *= scale;
  if (value % divisor != 0) return std::nullopt;
  value /= divisor;
  if (value < kLowestSampleRate || value > kHighestSampleRate) return std::nullopt;
  return static_cast<std::uint32_t>(value);
}

}  // namespace

SampleRatesReading read_sample_rates(std::string_view list) {
  SampleRatesReading reading;
  for (;;) {
    const std::size_t comma = list.find(',');
    const std::string_view item = list.substr(0, comma);
    const std::optional<std::uint32_t> rate = read_rate(item);
    // A ninth item is given back as the bad one even if it is a valid rate, and the rates read so
    // far are dropped. A trailing comma leaves an empty last item, so the error can be an empty
    // string.
    if (!rate || reading.rates.size() == kMostSampleRates) return {{}, std::string(item)};
    reading.rates.push_back(*rate);
    if (comma == std::string_view::npos) return reading;
    list.remove_prefix(comma + 1);
  }
}

std::string rate_label(std::uint32_t rate) {
  std::string label = std::to_string(rate / 1000);
  if (std::uint32_t rest = rate % 1000; rest != 0) {
    // Adding 1000 keeps the leading zeros: 11025 leaves 25, and "1025" without its first digit
    // gives "025", so "11.025 kHz".
    std::string thousandths = std::to_string(rest + 1000).substr(1);
    while (thousandths.back() == '0') thousandths.pop_back();
    label += '.' + thousandths;
  }
  return label + " kHz";
}

void set_count_text(NumberText& text, std::int64_t count) {
  char* const begin = text.characters.data();
  begin[0] = count < 0 ? '-' : ' ';
  // Negating as unsigned also gives the magnitude of the lowest 64-bit value, whose signed
  // negation would overflow.
  const std::uint64_t magnitude =
      count < 0 ? 0 - static_cast<std::uint64_t>(count) : static_cast<std::uint64_t>(count);
  // The last character is held back for the closing blank.
  char* const end = std::to_chars(begin + 1, begin + text.characters.size() - 1, magnitude).ptr;
  *end = ' ';
  text.length = static_cast<std::uint8_t>(end + 1 - begin);
}

}  // namespace bpm
