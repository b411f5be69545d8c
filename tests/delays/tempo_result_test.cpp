// The results of tempos, built on the short ways, against the same results
// worked out the long way in the extended arithmetic of each engine: the
// form's delay computation, the note values' steps and the conversion to
// the printed form, for every whole tempo and for random decimals.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "delays/delay_arithmetic.hpp"
#include "delays/result_options.hpp"
#include "delays/tempo_reading.hpp"
#include "delays/tempo_result.hpp"
#include "numbers/emulation_engine.hpp"
#include "numbers/scaling.hpp"
#include "numbers/x87_engine.hpp"
#include "tests/delays/tempo_oracles.hpp"

namespace bpm {
namespace {

std::string shown(const NumberText& text) {
  return {text.characters.data(), text.length};
}

/// The printed form the long way, from the first `digits` digits.
template <ArithmeticEngine E>
std::string printed(single x, int digits = 7) {
  NumberText text;
  return set_rounded_number_text(text, load<E>(x), digits) ? shown(text) : "";
}

/// Every number of a result as text, in its order.
std::vector<std::string> numbers_of(const TempoResult& result) {
  std::vector<std::string> numbers = {shown(result.tempo)};
  for (const NoteResult& note : result.notes) {
    numbers.push_back(shown(note.ms));
    numbers.push_back(shown(note.hz));
  }
  for (const ReverbResult& times : result.reverb) {
    for (const NumberText* t : {&times.pre_delay, &times.decay, &times.total})
      numbers.push_back(shown(*t));
  }
  return numbers;
}

/// The result the long way: the conversion of the typed text, the form's
/// computation and each note value's extended steps; empty when rejected.
template <ArithmeticEngine E>
std::vector<std::string> long_way(const ResultOptions& options, const std::string& typed) {
  using namespace test;
  DelayVariables v;
  // Each tempo stands alone: its own state.
  ArithmeticState state;
  const bool accepted = read_whole_tempo<E>(state, typed, v.bpm).accepted();
  state.pending_error = 0;
  if (!accepted) return {};
  compute_delays<E>(state, v);
  std::vector<std::string> numbers = {printed<E>(v.bpm)};
  if (options.classic_block()) {
    for (const single d : {v.delay_4_rounded, v.delay_8_rounded, v.delay_16_rounded,
                           v.delay_32_rounded, v.delay_64_rounded}) {
      numbers.push_back(printed<E>(d));
      numbers.push_back("");
    }
  } else {
    for (const NoteValue& note : options.notes) {
      const single delay = note_delay<E>(state, v.beat_ms, note.quarters());
      numbers.push_back(printed<E>(rounded_to<E>(state, delay, options.places)));
      numbers.push_back(options.hz ? printed<E>(rate_in_hz<E>(state, delay), kRateDigits) : "");
    }
  }
  if (options.reverb) {
    const Ext<E> power = scale_by_power_of_ten(state, load<E>(std::int64_t{1}),
                                               static_cast<std::int16_t>(options.places));
    for (const ReverbPreset& preset : reverb_presets()) {
      const std::int64_t pre_delay =
          units_of<E>(state, note_delay<E>(state, v.beat_ms, preset.pre_delay), power);
      const std::int64_t total =
          units_of<E>(state, note_delay<E>(state, v.beat_ms, preset.total), power);
      for (const std::int64_t units : {pre_delay, total - pre_delay, total}) {
        numbers.push_back(printed<E>(time_of<E>(state, units, power)));
      }
    }
  }
  return numbers;
}

template <ArithmeticEngine E>
void expect_same_results(E, const ResultOptions& options, const std::vector<std::string>& tempos) {
  const TempoCalculator<E> calculator(options);
  TempoResult result;
  for (const std::string& typed : tempos) {
    const bool accepted = calculator.calculate(typed, result).accepted();
    ASSERT_EQ(accepted ? numbers_of(result) : std::vector<std::string>{},
              long_way<E>(options, typed))
        << E::kName << " \"" << typed << '"';
  }
}

/// The option sets whose steps differ: the classic block, each count of
/// places with and without rates, every note value, odd note values and
/// the reverb presets.
std::vector<ResultOptions> option_sets() {
  std::vector<ResultOptions> sets(7);
  sets[1].places = 1;
  sets[2].places = 2;
  sets[2].hz = true;
  sets[3].notes = all_notes();
  sets[4].notes = all_notes();
  sets[4].places = 2;
  sets[4].hz = true;
  sets[5].notes = read_note_set("1/1024,1024/1,3/4,5/7d,1000/999t").notes;
  sets[5].places = 1;
  sets[5].hz = true;
  sets[6].reverb = true;
  sets[6].places = 2;
  return sets;
}

std::vector<std::string> whole_tempos() {
  std::vector<std::string> tempos;
  for (int bpm = 0; bpm <= 32765; ++bpm) tempos.push_back(std::to_string(bpm));
  return tempos;
}

/// Decimals with up to eight places, some in the range and some beyond it,
/// and the texts that take the long way.
std::vector<std::string> decimal_tempos() {
  std::vector<std::string> tempos = {
      "0.99999999", "32764.001", "32764.0039", "1e2", "2.5D1", "&H78",
      "12abc",      " 64",       "1E39",       "-5",  ""};
  std::mt19937_64 random(0x5407A004);
  for (int i = 0; i < 30000; ++i) {
    const std::uint64_t whole = random() % (i % 10 == 0 ? 40000 : 400);
    std::string text = std::to_string(whole);
    const int places = static_cast<int>(random() % 9);
    if (places > 0) {
      text += '.';
      for (int p = 0; p < places; ++p) text += static_cast<char>('0' + random() % 10);
    }
    tempos.push_back(text);
  }
  return tempos;
}

TEST(TempoCalculator, TheShortWaysGiveTheLongWaysNumbersOnEachEngine) {
  std::vector<std::string> tempos = whole_tempos();
  for (const std::string& t : decimal_tempos()) tempos.push_back(t);
  for (const ResultOptions& options : option_sets()) {
#if BPMDELAY_HAS_X87
    expect_same_results(X87Engine{}, options, tempos);
#endif
    expect_same_results(EmulationEngine{}, options, tempos);
    if (::testing::Test::HasFailure()) return;
  }
}

}  // namespace
}  // namespace bpm
