// The swing's percent and the long part of a swung pair.
#include "delays/swing.hpp"

#include <charconv>
#include <cstdint>

#include "delays/beat_lengths.hpp"

namespace bpm {

std::optional<int> read_swing(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || text[0] == '-' || error != std::errc{} || end != text.data() + text.size()) {
    return std::nullopt;
  }
  if (value < kLeastSwing || value > kMostSwing) return std::nullopt;
  return value;
}

Quarters long_part(Quarters pair, int percent) {
  // Multiplying by percent/100 is dividing by 100/percent.
  return in_beats(pair, {100, static_cast<std::uint32_t>(percent)});
}

}  // namespace bpm
