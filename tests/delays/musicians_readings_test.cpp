// What musicians write besides a bare tempo, read: a setlist line's name,
// unit and comment, the meters, swings and sample rates of the options, and
// the lengths in beats that the beat, the meter and the swing give.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "delays/beat_lengths.hpp"
#include "delays/meter.hpp"
#include "delays/sample_rates.hpp"
#include "delays/swing.hpp"
#include "delays/tempo_line.hpp"

namespace bpm {
namespace {

struct LineCase {
  const char* line;
  /// The name and number read, and whether the number is a delay time;
  /// nullptr for a line read as a bare tempo.
  const char* name;
  const char* number;
  bool delay_time = false;
};

TEST(TempoLines, NameUnitAndCommentAreReadAroundTheLastNumber) {
  const LineCase cases[] = {
      {"Wonderwall 87", "Wonderwall", "87"},
      {"Take 5 174", "Take 5", "174"},
      {"Hey Jude: 74", "Hey Jude", "74"},
      {"  Hey Jude :  74  ", "Hey Jude", "74"},
      {"92.5 # capo 2", "", "92.5"},
      {"92.5 #", "", "92.5"},
      {"140 BPM", "", "140"},
      {"140 bpm", "", "140"},
      {"140bPm", "", "140"},
      {"Song: 140 BPM # the program's own heading", "Song", "140"},
      {"375ms", "", "375", true},
      {"437.5 MS", "", "437.5", true},
      {"Echo: 375 ms", "Echo", "375", true},
      {"&H78bpm", "", "&H78"},
      {"1e2ms", "", "1e2", true},
      // A '#' inside a word is no comment; after a blank it is.
      {"C#m Blues 96", "C#m Blues", "96"},
      {"Track #5 120", "", "Track"},
      // A letter beyond ASCII makes a name too.
      {"\xc3\x89t\xc3\xa9 120", "\xc3\x89t\xc3\xa9", "120"},
      {"\xe2\x80\x94 120", "\xe2\x80\x94", "120"},
      {"a\tb\t120", "a\tb", "120"},
      // The number is the last word, whatever it is: the caller finds it
      // is none.
      {"Wonderwall", nullptr, nullptr},
      {"Wonderwall 87x", "Wonderwall", "87x"},
      // Words before the number without a letter: a bare tempo, refused as
      // one.
      {"120 5", nullptr, nullptr},
      {"120 - 5", nullptr, nullptr},
      {": 120", nullptr, nullptr},
      // Nothing beyond the bare text.
      {"120", nullptr, nullptr},
      {"abc", nullptr, nullptr},
      {"BPM", nullptr, nullptr},
      {"ms", nullptr, nullptr},
      {"# only a comment", nullptr, nullptr},
      {"", nullptr, nullptr},
  };
  for (const LineCase& c : cases) {
    SCOPED_TRACE(c.line);
    const std::optional<TempoLine> read = read_tempo_line(c.line);
    if (c.name == nullptr) {
      EXPECT_FALSE(read.has_value());
      continue;
    }
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->name, c.name);
    EXPECT_EQ(read->number, c.number);
    EXPECT_EQ(read->unit == TempoLine::Unit::ms, c.delay_time);
  }
}

TEST(Meters, TheUpperNumberCountsTheLowerNoteValue) {
  EXPECT_EQ(read_meter("7/8"), (Meter{7, 8}));
  EXPECT_EQ(read_meter("12/8"), (Meter{12, 8}));
  EXPECT_EQ(read_meter("64/64"), (Meter{64, 64}));
  EXPECT_EQ(read_meter("1/1"), (Meter{1, 1}));
  for (const char* bad : {"7/6", "0/4", "65/4", "4/128", "4/0", "4", "4/", "/4", "4/4 ", "-4/4",
                          "4//4", "4/4/4", "x/4", ""}) {
    EXPECT_FALSE(read_meter(bad).has_value()) << bad;
  }
  EXPECT_EQ(meter_name({7, 8}), "7/8");
  EXPECT_EQ(bars_length({7, 8}, 1), (Quarters{7, 2}));
  EXPECT_EQ(bars_length({6, 8}, 4), (Quarters{12, 1}));
  EXPECT_EQ(bars_length({64, 1}, 4), (Quarters{1024, 1}));
}

TEST(Meters, ABeatLightCountsTheBeatsOfABarOrElseTheUpperNumber) {
  const NoteValue dotted_quarter{1, 4, NoteKind::dotted};
  const NoteValue eighth{1, 8, NoteKind::straight};
  const NoteValue half{1, 2, NoteKind::straight};
  EXPECT_EQ(beats_per_bar({6, 8}, dotted_quarter), 2);
  EXPECT_EQ(beats_per_bar({12, 8}, dotted_quarter), 4);
  EXPECT_EQ(beats_per_bar({6, 8}, eighth), 6);
  EXPECT_EQ(beats_per_bar({4, 4}, kQuarterBeat), 4);
  EXPECT_EQ(beats_per_bar({4, 4}, half), 2);
  EXPECT_EQ(beats_per_bar({7, 8}, kQuarterBeat), 7);
  EXPECT_EQ(beats_per_bar({5, 4}, half), 5);
}

TEST(Beats, ALengthInBeatsIsItsQuartersOverTheBeatsInLowestTerms) {
  EXPECT_EQ(in_beats({1, 2}, {3, 2}), (Quarters{1, 3}));  // an eighth of a 6/8 beat
  EXPECT_EQ(in_beats({3, 2}, {3, 2}), (Quarters{1, 1}));
  EXPECT_EQ(in_beats({8, 1}, {2, 1}), (Quarters{4, 1}));  // two whole notes in cut time
  EXPECT_EQ(in_beats({1, 384}, {6144, 1}), (Quarters{1, 2359296}));
  EXPECT_EQ(in_beats({6144, 1}, {1, 384}), (Quarters{2359296, 1}));
}

TEST(Swing, TheLongPartIsThePercentOfThePair) {
  EXPECT_EQ(read_swing("50"), 50);
  EXPECT_EQ(read_swing("66"), 66);
  EXPECT_EQ(read_swing("75"), 75);
  for (const char* bad : {"49", "76", "66.7", "-50", "+60", "60%", "", "x"}) {
    EXPECT_FALSE(read_swing(bad).has_value()) << bad;
  }
  EXPECT_EQ(long_part({1, 1}, 66), (Quarters{33, 50}));
  EXPECT_EQ(long_part({1, 2}, 75), (Quarters{3, 8}));
  EXPECT_EQ(long_part({1, 1}, 50), (Quarters{1, 2}));
}

TEST(SampleRates, RatesAreWholeHertzInHertzOrKilohertz) {
  const auto rates = [](const char* list) { return read_sample_rates(list).rates; };
  using Rates = std::vector<std::uint32_t>;
  EXPECT_EQ(rates("44100"), Rates{44100});
  EXPECT_EQ(rates("44.1k,48k,88.2K,96k,192k"), (Rates{44100, 48000, 88200, 96000, 192000}));
  EXPECT_EQ(rates("8000,768k,11.025k,44.056k"), (Rates{8000, 768000, 11025, 44056}));
  EXPECT_EQ(rates("8k,8k"), (Rates{8000, 8000}));
  EXPECT_EQ(rates("48.000k"), Rates{48000});
  EXPECT_EQ(rates("1,2,3,4,5,6,7,8").size(), 0u);
  EXPECT_EQ(rates("8k,9k,10k,11k,12k,13k,14k,15k").size(), 8u);
  const std::pair<const char*, const char*> bad[] = {
      {"7999", "7999"},
      {"768001", "768001"},
      {"44.1005k", "44.1005k"},
      {"44.1", "44.1"},
      {"48k,", ""},
      {",48k", ""},
      {"48 k", "48 k"},
      {"48kHz", "48kHz"},
      {"-48k", "-48k"},
      {"4.8e4", "4.8e4"},
      {"48k,96kk", "96kk"},
      {"99999999999999999999", "99999999999999999999"},
      {"8k,9k,10k,11k,12k,13k,14k,15k,16k", "16k"},
      {"44.k", "44.k"},
      {".5k", ".5k"},
  };
  for (const auto& [list, item] : bad) {
    const SampleRatesReading reading = read_sample_rates(list);
    EXPECT_TRUE(reading.rates.empty()) << list;
    EXPECT_EQ(reading.bad_item, item) << list;
  }
  EXPECT_EQ(rate_label(44100), "44.1 kHz");
  EXPECT_EQ(rate_label(48000), "48 kHz");
  EXPECT_EQ(rate_label(11025), "11.025 kHz");
  EXPECT_EQ(rate_label(8000), "8 kHz");
  EXPECT_EQ(rate_label(768000), "768 kHz");
}

}  // namespace
}  // namespace bpm
