// Operations per second of the x87 engine and of the emulation on the whole
// delay computation (range check and the twelve stored steps for one tempo)
// and on the printed form of a number, each made for its engine as the
// program runs it.
#include <bit>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <random>
#include <vector>

#include "delays/delay_arithmetic.hpp"
#include "numbers/arithmetic.hpp"
#include "numbers/emulation_engine.hpp"
#include "numbers/number_format.hpp"
#include "numbers/x87_engine.hpp"

namespace {

using Clock = std::chrono::steady_clock;

/// Runs `batch` until at least a second has gone by; returns operations per second.
template <typename Batch>
double rate(std::uint64_t operations_per_batch, Batch batch) {
  batch();  // warm up
  std::uint64_t operations = 0;
  const Clock::time_point start = Clock::now();
  double seconds = 0;
  do {
    batch();
    operations += operations_per_batch;
    seconds = std::chrono::duration<double>(Clock::now() - start).count();
  } while (seconds < 1.0);
  return static_cast<double>(operations) / seconds;
}

volatile std::uint32_t g_sink;

struct Rates {
  double computations;
  double texts;
};

template <bpm::ArithmeticEngine E>
Rates measure(const std::vector<bpm::single>& printed) {
  using namespace bpm;
  const auto computation = [] {
    ArithmeticState state;
    for (int bpm = 1; bpm <= 32764; ++bpm) {
      DelayVariables v;
      v.bpm = static_cast<single>(bpm);
      if (tempo_in_range<E>(state, v.bpm)) compute_delays<E>(state, v);
      g_sink = std::bit_cast<std::uint32_t>(v.delay_64_rounded);
    }
  };
  const auto formatting = [&printed] {
    for (single x : printed) {
      const std::optional<NumberText> text = format_number(load<E>(x), 7);
      g_sink = text ? text->length : 0;
    }
  };
  const Rates rates{rate(32764, computation), rate(printed.size(), formatting)};
  std::printf("%-10s %22.0f %22.0f\n", E::kName, rates.computations, rates.texts);
  return rates;
}

}  // namespace

int main() {
  using namespace bpm;
  std::vector<single> printed;
  std::mt19937 random(12345);
  for (int i = 0; i < 4096; ++i) {
    // Magnitudes from 2^-30 to 2^40, in reach of every form of the printed text.
    const auto exponent = static_cast<std::uint32_t>(127 - 30 + random() % 71);
    const auto bits = static_cast<std::uint32_t>(random() & 0x807FFFFFu) | exponent << 23;
    printed.push_back(std::bit_cast<single>(bits));
  }

  std::printf("%-10s %22s %22s\n", "engine", "computations/s", "format_number/s");
#if BPMDELAY_HAS_X87
  const Rates native = measure<X87Engine>(printed);
  const Rates emulation = measure<EmulationEngine>(printed);
  std::printf("%-10s %22.2f %22.2f\n", "ratio", native.computations / emulation.computations,
              native.texts / emulation.texts);
  std::printf("(ratio: x87 over emulation; above 1 the x87 engine is faster)\n");
#else
  measure<EmulationEngine>(printed);
#endif
  return 0;
}
