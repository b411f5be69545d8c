// Meters: their reading, their bars' lengths and their beats.
#include "delays/meter.hpp"

#include <charconv>

#include "delays/beat_lengths.hpp"

namespace bpm {

namespace {

std::optional<std::uint16_t> term(std::string_view text, std::uint16_t most) {
  unsigned value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Parsing stops at the first non-digit, so "4x" leaves end short of the text and is refused; a
  // sign or a leading blank fails outright.
  if (text.empty() || error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  if (value < 1 || value > most) return std::nullopt;
  return static_cast<std::uint16_t>(value);
}

}  // namespace

std::optional<Meter> read_meter(std::string_view text) {
  const std::size_t slash = text.find('/');
  if (slash == std::string_view::npos) return std::nullopt;
  const std::optional<std::uint16_t> count = term(text.substr(0, slash), kLargestMeterCount);
  // A second slash stays in this part, so "4/4/4" is refused by term.
  const std::optional<std::uint16_t> unit = term(text.substr(slash + 1), kLargestMeterUnit);
  // The lower number names a note value: a power of two.
  if (!count || !unit || (*unit & (*unit - 1)) != 0) return std::nullopt;
  return Meter{*count, *unit};
}

std::string meter_name(const Meter& meter) {
  return std::to_string(meter.count) + "/" + std::to_string(meter.unit);
}

Quarters bars_length(const Meter& meter, std::uint32_t bars) {
  // The cast wraps above 65535; a meter from read_meter over four bars reaches at most 64 × 4 =
  // 256.
  return NoteValue{static_cast<std::uint16_t>(meter.count * bars), meter.unit, NoteKind::straight}
      .quarters();
}

int beats_per_bar(const Meter& meter, const NoteValue& beat) {
  const Quarters beats = in_beats(bars_length(meter, 1), beat.quarters());
  // Lowest terms leave a denominator of 1 exactly when the beats fill the bar: 6/8 is 3 quarters,
  // which over a dotted quarter's 3/2 gives 2/1, while 7/8 in quarters stays 7/2 and falls back to
  // the count.
  return beats.denominator == 1 ? static_cast<int>(beats.numerator) : meter.count;
}

}  // namespace bpm
