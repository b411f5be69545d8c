// Delays in samples: the sample rates that --sample-rate names (44100,
// 44.1k, 48k, 96k), how a result names them, and a delay as a whole number
// of samples at a rate, for a plug-in or a sampler that counts samples.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "numbers/arithmetic.hpp"
#include "numbers/extended.hpp"
#include "numbers/number_format.hpp"

namespace bpm {

inline constexpr std::uint32_t kLowestSampleRate = 8000;
inline constexpr std::uint32_t kHighestSampleRate = 768000;
/// The most rates one --sample-rate names.
inline constexpr std::size_t kMostSampleRates = 8;

/// What --sample-rate names: rates in Hz separated by commas, each a whole
/// number of Hz from 8000 to 768000 given in Hz (44100) or in kHz with a k
/// or K after it (44.1k, 48K); at most eight. An item that is no such rate
/// is given back as the error.
struct SampleRatesReading {
  std::vector<std::uint32_t> rates;
  std::optional<std::string> bad_item;
};
SampleRatesReading read_sample_rates(std::string_view list);

/// The rate as the text format names it: "44.1 kHz", "48 kHz".
std::string rate_label(std::uint32_t rate);

/// A delay as a whole number of samples at a rate: delay × rate ÷ 1000,
/// from the unrounded stored delay, to the nearest whole number, a half to
/// the even one. The product is exact in extended (24 and 20 bits), and the
/// quotient's one rounding cannot make or unmake a half: with the delay
/// D × 2^k (D below 2^24), the exact quotient lies at least 2^(k+1) / 2000
/// from any half that it is not, while the rounding moves it by at most
/// 2^-64 of its size, below 2^(k+24) × 2^20 / 1000 × 2^-64, which is less.
template <ArithmeticEngine E>
std::int64_t samples_of(ArithmeticState& state, single delay, std::uint32_t rate) {
  const Ext<E> product = multiply(state, load<E>(delay), load<E>(std::int64_t{rate}));
  std::int64_t samples = 0;
  store(state, samples,
        round_to_integer(state, divide(state, product, load<E>(std::int64_t{1000}))));
  return samples;
}

/// Sets `text` to a whole number written out in full, in the printed form's
/// shape (a sign position, the digits, a blank): a count of samples is
/// exact, so it is never cut to seven digits.
void set_count_text(NumberText& text, std::int64_t count);

}  // namespace bpm
