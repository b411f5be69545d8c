// The musicians' further answers against values worked out apart: a time in
// samples and a delay time's tempo from exact integer arithmetic, and the
// bars, the swung pairs, the beat's lengths and the samples of a whole
// result, built on the short ways, against the same worked out the long
// way in the extended arithmetic of each engine, for every whole tempo from
// 1 to 300 and for random decimals.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "delays/beat_lengths.hpp"
#include "delays/delay_arithmetic.hpp"
#include "delays/delay_time.hpp"
#include "delays/meter.hpp"
#include "delays/result_options.hpp"
#include "delays/sample_rates.hpp"
#include "delays/swing.hpp"
#include "delays/tempo_result.hpp"
#include "numbers/emulation_engine.hpp"
#include "numbers/scaling.hpp"
#include "numbers/x87_engine.hpp"
#include "tests/delays/tempo_oracles.hpp"
#include "tests/numbers/each_engine.hpp"

namespace bpm {
namespace {

using test::note_delay;
using test::on_each_engine;
using test::rounded_to;
using test::time_of;
using test::units_of;

__extension__ typedef unsigned __int128 Wide;

/// A positive finite single as M × 2^e with M a whole number below 2^24.
struct SingleParts {
  std::uint64_t significand;
  int exponent;
};
SingleParts parts_of(single x) {
  int exponent = 0;
  const double fraction = std::frexp(static_cast<double>(x), &exponent);
  return {static_cast<std::uint64_t>(std::ldexp(fraction, 24)), exponent - 24};
}

/// n ÷ d to the nearest whole number, a half to the even one.
Wide nearest(Wide n, Wide d) {
  const Wide whole = n / d, twice_rest = 2 * (n % d);
  return whole + (twice_rest > d || (twice_rest == d && (whole & 1) != 0) ? 1 : 0);
}

/// The delay's samples exactly: delay × rate ÷ 1000, nearest, a half even.
std::int64_t exact_samples(single delay, std::uint32_t rate) {
  const SingleParts d = parts_of(delay);
  Wide numerator = Wide{d.significand} * rate, denominator = 1000;
  if (d.exponent >= 0) {
    numerator <<= d.exponent;
  } else {
    denominator <<= -d.exponent;
  }
  return static_cast<std::int64_t>(nearest(numerator, denominator));
}

/// n ÷ d × 2^scale rounded to `bits` significant bits, a half to the even
/// one, as a double (exact for the values here).
double rounded_quotient(Wide n, Wide d, int scale, int bits) {
  Wide quotient = n / d, rest = n % d;
  const Wide least = Wide{1} << (bits - 1);
  while (quotient >= 2 * least) {  // too many bits: make the divisor larger
    d <<= 1;
    ++scale;
    quotient = n / d;
    rest = n % d;
  }
  while (quotient < least) {
    quotient = 2 * quotient + (2 * rest >= d ? 1 : 0);
    rest = 2 * rest >= d ? 2 * rest - d : 2 * rest;
    --scale;
  }
  if (2 * rest > d || (2 * rest == d && (quotient & 1) != 0)) ++quotient;
  return std::ldexp(static_cast<double>(quotient), scale);
}

/// The tempo at which `beats` last the delay time, exactly as the number
/// model makes it: 60000 n ÷ (t d) rounded to 64 bits, then to 24.
single exact_tempo(single time, Quarters beats) {
  const SingleParts t = parts_of(time);
  // The first rounding: to 64 bits, kept as a quotient of whole numbers.
  const Wide n = Wide{60000} * beats.numerator;
  const Wide d = Wide{t.significand} * beats.denominator;
  // The quotient to 64 bits is q × 2^s; rounded again to 24 bits.
  Wide quotient = n / d, rest = n % d;
  int scale = -t.exponent;
  while (quotient < (Wide{1} << 63)) {
    quotient = 2 * quotient + (2 * rest >= d ? 1 : 0);
    rest = 2 * rest >= d ? 2 * rest - d : 2 * rest;
    --scale;
  }
  if (2 * rest > d || (2 * rest == d && (quotient & 1) != 0)) ++quotient;
  return static_cast<single>(rounded_quotient(quotient, 1, scale, 24));
}

/// The tempos and delay times of the tests: every whole number from 1 to
/// 300, and random decimals with one to three places.
std::vector<std::string> numbers_to_test(std::uint64_t seed, int whole_range) {
  std::vector<std::string> numbers;
  for (int n = 1; n <= 300; ++n) numbers.push_back(std::to_string(n));
  std::mt19937_64 random(seed);
  for (int i = 0; i < 3000; ++i) {
    std::string text = std::to_string(1 + random() % static_cast<std::uint64_t>(whole_range));
    text += '.';
    for (int p = 0, places = 1 + static_cast<int>(random() % 3); p < places; ++p) {
      text += static_cast<char>('0' + random() % 10);
    }
    numbers.push_back(text);
  }
  return numbers;
}

const std::vector<std::uint32_t> kRates = {8000, 8008, 11025, 44100, 48000, 96000, 192000, 768000};

TEST(Samples, AreTheExactQuotientToTheNearestWholeSampleAHalfToEven) {
  // The ties: 62.5 ms at 8008 Hz is 500.5 samples, at 8024 Hz 501.5; a
  // 1/16 note at 120 BPM (125 ms) is 5512.5 samples at 44.1 kHz.
  on_each_engine([]<class E>(E) {
    ArithmeticState state;
    EXPECT_EQ(samples_of<E>(state, 62.5f, 8008), 500) << E::kName;
    EXPECT_EQ(samples_of<E>(state, 62.5f, 8024), 502) << E::kName;
    EXPECT_EQ(samples_of<E>(state, 125.0f, 44100), 5512) << E::kName;
    EXPECT_EQ(samples_of<E>(state, 500.0f, 48000), 24000) << E::kName;
    EXPECT_EQ(samples_of<E>(state, 500.0f, 44100), 22050) << E::kName;
  });
  // Every stored delay of the note values, from the smallest to the largest.
  std::mt19937_64 random(0x5A3B1E5);
  std::vector<single> delays = {0.004768f, 1.83127832f, 59999.9961f, 2.4576e8f, 3.68640e8f};
  for (int i = 0; i < 200000; ++i) {
    delays.push_back(std::ldexp(static_cast<single>(0x800000 | (random() & 0x7FFFFF)),
                                static_cast<int>(random() % 52) - 31));
  }
  on_each_engine([&]<class E>(E) {
    ArithmeticState state;
    for (const single delay : delays) {
      for (const std::uint32_t rate : kRates) {
        ASSERT_EQ(samples_of<E>(state, delay, rate), exact_samples(delay, rate))
            << E::kName << ' ' << delay << " ms at " << rate;
      }
    }
  });
}

TEST(DelayTimes, ATempoIsTheExactQuotientRoundedToExtendedThenStored) {
  std::vector<Quarters> lengths;
  for (const NoteValue& note : all_notes()) lengths.push_back(note.quarters());
  for (const NoteValue& note : read_note_set("1/1024t,1024/1d,3/4,1000/999t").notes) {
    lengths.push_back(note.quarters());
  }
  std::vector<Quarters> beats;
  for (const NoteValue& beat : read_note_set("1/4,1/4d,1/2,1/8,1/1024t").notes) {
    for (const Quarters length : lengths) beats.push_back(in_beats(length, beat.quarters()));
  }
  std::vector<single> times;
  for (const std::string& text : numbers_to_test(0xDE1A7, 5000)) times.push_back(std::stof(text));
  times.push_back(kShortestDelayTime);
  times.push_back(kLongestDelayTime);
  on_each_engine([&]<class E>(E) {
    ArithmeticState state;
    for (const single time : times) {
      for (const Quarters b : beats) {
        ASSERT_EQ(tempo_for_delay<E>(state, time, b), exact_tempo(time, b))
            << E::kName << ' ' << time << " ms, " << b.numerator << '/' << b.denominator;
      }
    }
  });
}

std::string shown(const NumberText& text) {
  return {text.characters.data(), text.length};
}

TEST(DelayTimes, TheTempoShownGoesToTheEvenDigitAtAHalf) {
  // 640 ms is a quarter at 93.75 BPM, 384 ms at 156.25 and 768 ms at
  // 78.125: halves of the last place, which go to the even digit.
  const struct {
    const char* time;
    int places;
    const char* tempo;
  } cases[] = {{"640", 1, " 93.8 "},      {"384", 1, " 156.2 "}, {"768", 2, " 78.12 "},
               {"960", 0, " 62 "},        {"480", 0, " 125 "},   {"375", 3, " 160 "},
               {"437.5", 3, " 137.143 "}, {"1", 1, " 60000 "}};
  ResultOptions options;
  options.notes = read_note_set("1/4").notes;
  on_each_engine([&]<class E>(E) {
    for (const auto& c : cases) {
      const DelayTimeCalculator<E> calculator(options, c.places);
      DelayTimeResult result;
      ASSERT_TRUE(calculator.calculate(c.time, result).accepted()) << c.time;
      EXPECT_EQ(shown(result.tempos[0].tempo), c.tempo) << E::kName << ' ' << c.time;
      EXPECT_EQ(result.tempos[0].in_range, std::string(c.time) != "1") << c.time;
    }
  });
}

TEST(DelayTimes, OnlyTimesFromAThousandthToABillionMillisecondsAreTaken) {
  ResultOptions options;
  on_each_engine([&]<class E>(E) {
    const DelayTimeCalculator<E> calculator(options, 1);
    DelayTimeResult result;
    for (const char* taken : {"0.001", "1000000000", "375", " 375 ", "&H177", "3.75E2"}) {
      EXPECT_TRUE(calculator.calculate(taken, result).accepted()) << taken;
    }
    for (const char* refused : {"0", "-375", "0.0009999", "1000000100", "1E39", "1E-50"}) {
      EXPECT_EQ(calculator.calculate(refused, result).verdict,
                TempoReading::Verdict::delay_time_out_of_range)
          << refused;
    }
    for (const char* not_a_number : {"375x", "3 75", "ms"}) {
      EXPECT_EQ(calculator.calculate(not_a_number, result).verdict,
                TempoReading::Verdict::not_a_number)
          << not_a_number;
    }
  });
}

/// Every number of the additions of a result, in order.
std::vector<std::string> additions_of(const TempoResult& result) {
  std::vector<std::string> numbers;
  for (const std::vector<NumberText>* list :
       {&result.added.note_samples, &result.added.reverb_samples, &result.added.bars.ms,
        &result.added.bars.samples, &result.added.swing.ms, &result.added.swing.samples}) {
    for (const NumberText& text : *list) numbers.push_back(shown(text));
  }
  return numbers;
}

std::string count_text(std::int64_t count) {
  return ' ' + std::to_string(count) + ' ';
}

template <ArithmeticEngine E>
std::string printed(single x) {
  NumberText text;
  return set_number_text(text, load<E>(x), 7) ? shown(text) : "";
}

/// The additions the long way: each length a note value's delay in
/// extended steps, rounded by round_places, the parts as whole units
/// subtracted, the samples from the exact quotient.
template <ArithmeticEngine E>
std::vector<std::string> long_way(const ResultOptions& options, single bpm) {
  ArithmeticState state;
  DelayVariables v;
  v.bpm = bpm;
  compute_delays<E>(state, v);
  const Quarters beat = options.beat.quarters();
  const auto delay = [&](Quarters length) {
    return note_delay<E>(state, v.beat_ms, in_beats(length, beat));
  };
  const Ext<E> power = scale_by_power_of_ten(state, load<E>(std::int64_t{1}),
                                             static_cast<std::int16_t>(options.places));
  std::vector<std::string> note_samples, reverb_samples, bars, bar_samples, swing, swing_samples;
  const auto counts = [&](std::vector<std::string>& into, single time) {
    for (const std::uint32_t rate : options.sample_rates) {
      into.push_back(count_text(exact_samples(time, rate)));
    }
  };
  // Three times at each rate: part-major.
  const auto three = [&](std::vector<std::string>& into, single a, single b, bool decay) {
    const std::size_t rates = options.sample_rates.size();
    std::vector<std::string> parts(3 * rates);
    for (std::size_t r = 0; r < rates; ++r) {
      const std::int64_t x = exact_samples(a, options.sample_rates[r]);
      const std::int64_t y = exact_samples(b, options.sample_rates[r]);
      parts[r] = count_text(x);
      parts[rates + r] = count_text(decay ? y - x : y);
      parts[2 * rates + r] = count_text(decay ? y : x - y);
    }
    into.insert(into.end(), parts.begin(), parts.end());
  };
  if (!options.sample_rates.empty()) {
    for (const NoteValue& note : options.notes) counts(note_samples, delay(note.quarters()));
    if (options.reverb) {
      for (const ReverbPreset& preset : reverb_presets()) {
        three(reverb_samples, delay(preset.pre_delay), delay(preset.total), true);
      }
    }
  }
  if (options.meter) {
    for (const std::uint32_t n : kBarCounts) {
      const single bar = delay(bars_length(*options.meter, n));
      bars.push_back(printed<E>(rounded_to<E>(state, bar, options.places)));
      counts(bar_samples, bar);
    }
  }
  if (options.swing) {
    for (const SwungNote& note : kSwungNotes) {
      const single pair = delay(note.pair);
      const single long_one = delay(long_part(note.pair, *options.swing));
      const std::int64_t pair_units = units_of<E>(state, pair, power);
      const std::int64_t long_units = units_of<E>(state, long_one, power);
      for (const std::int64_t units : {pair_units, long_units, pair_units - long_units}) {
        swing.push_back(printed<E>(time_of<E>(state, units, power)));
      }
      three(swing_samples, pair, long_one, false);
    }
  }
  std::vector<std::string> numbers;
  for (const auto* list :
       {&note_samples, &reverb_samples, &bars, &bar_samples, &swing, &swing_samples}) {
    numbers.insert(numbers.end(), list->begin(), list->end());
  }
  return numbers;
}

std::vector<ResultOptions> option_sets() {
  std::vector<ResultOptions> sets(5);
  sets[0].sample_rates = {44100, 48000, 8008};
  sets[0].reverb = true;
  sets[0].meter = Meter{7, 8};
  sets[0].swing = 66;
  sets[1].notes = all_notes();
  sets[1].beat = {1, 4, NoteKind::dotted};
  sets[1].meter = Meter{6, 8};
  sets[1].swing = 57;
  sets[1].places = 1;
  sets[1].sample_rates = {96000, 192000};
  sets[1].reverb = true;
  sets[2].notes = read_note_set("1/1024t,1024/1d,3/4,5/7d").notes;
  sets[2].beat = {1, 2, NoteKind::straight};
  sets[2].meter = Meter{64, 1};
  sets[2].swing = 75;
  sets[2].places = 2;
  sets[2].sample_rates = {768000, 8000};
  sets[3].beat = {1, 8, NoteKind::triplet};
  sets[3].swing = 50;
  sets[3].meter = Meter{1, 64};
  sets[4].beat = {3, 4, NoteKind::straight};
  sets[4].reverb = true;
  sets[4].places = 2;
  sets[4].sample_rates = {44100};
  return sets;
}

TEST(Additions, TheShortWaysGiveTheLongWaysBarsSwingAndSamplesOnEachEngine) {
  const std::vector<std::string> tempos = numbers_to_test(0xADD5, 32764);
  on_each_engine([&]<class E>(E) {
    for (const ResultOptions& options : option_sets()) {
      const TempoCalculator<E> calculator(options);
      TempoResult result;
      for (const std::string& typed : tempos) {
        ASSERT_TRUE(calculator.calculate(typed, result).accepted()) << typed;
        single bpm = 0;
        ArithmeticState state;
        read_whole_tempo<E>(state, typed, bpm);
        ASSERT_EQ(additions_of(result), long_way<E>(options, bpm)) << E::kName << ' ' << typed;
      }
    }
  });
}

TEST(Additions, TheNotesFollowTheBeatThatTheTempoCounts) {
  // A 1/8 note at 120 dotted quarters a minute lasts a third of 500 ms; in
  // cut time a quarter lasts half of a half note's 500 ms.
  on_each_engine([]<class E>(E) {
    ResultOptions options;
    options.notes = read_note_set("1/8,1/4d,1/2").notes;
    options.beat = {1, 4, NoteKind::dotted};
    TempoResult result;
    ASSERT_TRUE(TempoCalculator<E>(options).calculate("120", result).accepted());
    EXPECT_EQ(shown(result.notes[0].ms), " 167 ");
    EXPECT_EQ(shown(result.notes[1].ms), " 500 ");
    EXPECT_EQ(shown(result.notes[2].ms), " 667 ");
    ResultOptions cut_time;
    cut_time.beat = {1, 2, NoteKind::straight};
    ASSERT_TRUE(TempoCalculator<E>(cut_time).calculate("120", result).accepted());
    EXPECT_EQ(shown(result.notes[0].ms), " 250 ");
    EXPECT_EQ(shown(result.notes[4].ms), " 16 ");  // 15.625
  });
}

}  // namespace
}  // namespace bpm
