// Operations per second of the native engine and of the emulation on the
// whole delay computation (range check and the twelve stored steps for one
// tempo) and on the printed form of a number.
#include <bit>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <random>
#include <vector>

#include "numbers/arithmetic.hpp"
#include "numbers/arithmetic_mode.hpp"
#include "numbers/engine.hpp"
#include "numbers/number_format.hpp"
#include "script/delay_arithmetic.hpp"
#include "tests/support/program_run.hpp"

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

}  // namespace

int main() {
  using namespace bpm;
  test::ProgramRun run;
  run.prepare();

  std::vector<single> printed;
  std::mt19937 random(12345);
  for (int i = 0; i < 4096; ++i) {
    // Magnitudes from 2^-30 to 2^40, in reach of every form of the printed text.
    const auto exponent = static_cast<std::uint32_t>(127 - 30 + random() % 71);
    const auto bits = static_cast<std::uint32_t>(random() & 0x807FFFFFu) | exponent << 23;
    printed.push_back(std::bit_cast<single>(bits));
  }

  const auto computation = [] {
    for (int bpm = 1; bpm <= 32764; ++bpm) {
      DelayVariables v;
      v.bpm = static_cast<single>(bpm);
      if (tempo_in_range(v.bpm)) compute_delays(v, 0);
      g_sink = std::bit_cast<std::uint32_t>(v.delay_64_rounded);
    }
  };
  const auto formatting = [&printed] {
    for (single x : printed) {
      const std::optional<NumberText> text = format_number(load(x), 7);
      g_sink = text ? text->length : 0;
    }
  };

  std::vector<const Engine*> engines;
  if (native_engine() != nullptr) engines.push_back(native_engine());
  engines.push_back(&emulation_engine());

  double computations[2] = {}, texts[2] = {};
  std::printf("%-10s %22s %22s\n", "engine", "computations/s", "format_number/s");
  for (std::size_t i = 0; i < engines.size(); ++i) {
    select_engine(*engines[i]);
    computations[i] = rate(32764, computation);
    texts[i] = rate(printed.size(), formatting);
    std::printf("%-10s %22.0f %22.0f\n", engines[i]->name(), computations[i], texts[i]);
  }
  if (engines.size() == 2) {
    std::printf("%-10s %22.2f %22.2f\n", "ratio", computations[0] / computations[1],
                texts[0] / texts[1]);
    std::printf("(ratio: native over emulation; above 1 the native engine is faster)\n");
  }
  return 0;
}
