// The options of the musicians' questions: --sample-rate, --beat, --meter,
// --swing and --tempo-places with the tempos; what each mode takes of them,
// and the usage errors that say why a mode does not.
#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "request/options.hpp"

namespace bpm {
namespace {

/// Reads the words as main's arguments; they are kept for the rest of the
/// run, since the request's tempos refer to them.
CommandLineRequest read(const std::vector<std::string>& words) {
  // A deque does not move its elements when it grows at the end, so the pointers taken from
  // earlier words stay valid. In a vector, short strings would move together with their
  // characters.
  static std::deque<std::string> kept;
  std::vector<char*> argv;
  // The list holds only the words given, without a program name in front.
  for (const std::string& word : words) argv.push_back(kept.emplace_back(word).data());
  return read_command_line(argv, true);
}

TEST(MusiciansOptions, EachBadValueIsAUsageErrorThatSaysWhatTheOptionTakes) {
  // Each message is only the part that must appear in the error. The numeric rows lie just outside
  // a limit, such as 7999 or 49, or have the wrong form, such as 66.7. The ESC byte in a rate must
  // come back spelled out as \x1b, so that printing the error does not send a control sequence to
  // the terminal.
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"--sample-rate=7999"}, "invalid rate '7999' in --sample-rate: it takes up to eight"},
      {{"--sample-rate=48k,44.1"}, "invalid rate '44.1' in --sample-rate"},
      {{"--sample-rate="}, "invalid rate '' in --sample-rate"},
      {{"--sample-rate=48\x1b[k"}, "invalid rate '48\\x1b[k' in --sample-rate"},
      {{"--beat=form"}, "invalid value 'form' for --beat: it takes one note value"},
      {{"--beat=1/4,1/8"}, "invalid value '1/4,1/8' for --beat"},
      {{"--beat=1/5x"}, "invalid value '1/5x' for --beat"},
      {{"--meter=7/6"}, "invalid value '7/6' for --meter: it takes N/D with N from 1 to 64"},
      {{"--meter=6"}, "invalid value '6' for --meter"},
      {{"--swing=49"}, "invalid value '49' for --swing: it takes a whole number from 50 to 75"},
      {{"--swing=66.7"}, "invalid value '66.7' for --swing"},
      // MIDI clock counts quarter notes, and a clock sent at a given tempo
      // shows no delays.
      {{"--send-clock", "--beat=1/4d"},
       "--send-clock goes without --beat: MIDI clock counts 24 ticks to the quarter note"},
      {{"--send-clock", "--sample-rate=48k"},
       "--sample-rate goes without --send-clock TEMPO: a clock sent at a given tempo shows no "
       "delays; with --tap it does"},
      {{"--send-clock", "--swing=60"}, "--swing goes without --send-clock TEMPO"},
      // The tempo's places go with the tempos, but not with a clock sent at
      // one.
      {{"--send-clock", "--tempo-places=2"}, "--tempo-places goes with --tap"},
  };
  for (const auto& [words, message] : cases) {
    SCOPED_TRACE(testing::PrintToString(words));
    std::vector<std::string> arguments = words;
    // A valid tempo follows the options, so the option is the only thing wrong, and --send-clock
    // has the TEMPO its messages speak of.
    arguments.push_back("120");
    const CommandLineRequest request = read(arguments);
    ASSERT_EQ(request.mode, CommandLineRequest::Mode::usage_error);
    EXPECT_NE(request.error.find(message), std::string::npos) << request.error;
  }
  // These are read exactly as written. With 120 added at the end, the bare --sample-rate would
  // have a word after it to take as its value.
  const std::pair<std::vector<std::string>, std::string> without_tempos[] = {
      {{"120", "--sample-rate"}, "option '--sample-rate' needs a value"},
      {{"--follow-clock", "--beat=1/2"}, "--follow-clock goes without --beat"},
      {{"--tap", "--send-clock", "--beat=1/2"}, "--send-clock goes without --beat"},
  };
  for (const auto& [words, message] : without_tempos) {
    SCOPED_TRACE(testing::PrintToString(words));
    const CommandLineRequest request = read(words);
    ASSERT_EQ(request.mode, CommandLineRequest::Mode::usage_error);
    EXPECT_NE(request.error.find(message), std::string::npos) << request.error;
  }
  // A delay time is a valid operand in the tempos mode, as 375ms is in the next test, but not as
  // the tempo of a clock to send, with or without a label before it.
  for (const char* time : {"375ms", "Echo: 437.5 ms"}) {
    const CommandLineRequest request = read({"--send-clock", time});
    ASSERT_EQ(request.mode, CommandLineRequest::Mode::usage_error) << time;
    EXPECT_EQ(request.error, "--send-clock takes a tempo, not a delay time in ms");
  }
}

TEST(MusiciansOptions, TheTapModeTheFollowerAndTheTempoTakeThem) {
  // Every option is given at once to show that they do not exclude each other in the tap mode.
  // "1/4d" is read as a dotted quarter, and the rates become whole hertz, 44.1k giving 44100.
  const CommandLineRequest tap = read({"--tap", "--beat=1/4d", "--meter=6/8", "--swing=60",
                                       "--sample-rate=44.1k,48k", "--tempo-places=2"});
  ASSERT_EQ(tap.mode, CommandLineRequest::Mode::tap) << tap.error;
  EXPECT_EQ(tap.results.beat, (NoteValue{1, 4, NoteKind::dotted}));
  EXPECT_EQ(tap.results.meter, (Meter{6, 8}));
  EXPECT_EQ(tap.results.swing, 60);
  EXPECT_EQ(tap.results.sample_rates, (std::vector<std::uint32_t>{44100, 48000}));
  EXPECT_EQ(tap.tap.tempo_places, 2);

  // The same --sample-rate that is refused for a clock at a given tempo is accepted here because
  // --tap is present. The mode is then send_clock, not tap.
  const CommandLineRequest tapped_clock = read({"--tap", "--send-clock", "--sample-rate=48k"});
  EXPECT_EQ(tapped_clock.mode, CommandLineRequest::Mode::send_clock) << tapped_clock.error;
  const CommandLineRequest follower =
      read({"--follow-clock", "--meter=6/8", "--swing=66", "--sample-rate=96k"});
  EXPECT_EQ(follower.mode, CommandLineRequest::Mode::follow_clock) << follower.error;

  // The number of places is kept in the tap part of the request even though the mode is tempos.
  // The delay time and the tempo both count as operands, hence 2.
  const CommandLineRequest tempos = read({"--tempo-places=3", "--beat=1/2", "375ms", "120"});
  ASSERT_EQ(tempos.mode, CommandLineRequest::Mode::tempos) << tempos.error;
  EXPECT_EQ(tempos.tap.tempo_places, 3);
  EXPECT_EQ(tempos.results.beat, (NoteValue{1, 2, NoteKind::straight}));
  EXPECT_EQ(tempos.operands.size(), 2u);
}

// The count is the bar's length divided by the beat's: 6/8 holds 3 quarters, or 2 dotted quarters
// of 3/8 each, and 12/8 holds 4 of those. 7/8 is three and a half quarters, no whole number, and
// is counted as 7 eighths. Without a meter the count stays 4, even with --beat=1/2.
TEST(MusiciansOptions, TheBeatLightCountsTheBarOfTheMeterInBeatsOfTheBeat) {
  const std::pair<std::vector<std::string>, int> cases[] = {
      {{"--tap"}, 4},
      {{"--tap", "--beat=1/2"}, 4},
      {{"--tap", "--meter=3/4"}, 3},
      {{"--tap", "--meter=7/8"}, 7},
      {{"--tap", "--meter=6/8"}, 3},
      {{"--tap", "--meter=6/8", "--beat=1/4d"}, 2},
      {{"--tap", "--meter=12/8", "--beat=1/4d"}, 4},
      {{"--tap", "--send-clock", "--meter=5/4"}, 5},
      // The light of the beats a clock sends or follows counts the bar too.
      {{"--send-clock", "--meter=3/4", "120"}, 3},
      {{"--follow-clock", "--meter=6/8"}, 3},
  };
  for (const auto& [words, beats] : cases) {
    const CommandLineRequest request = read(words);
    // The rows span the tap, send and follow modes, so only a usage error is ruled out here.
    ASSERT_NE(request.mode, CommandLineRequest::Mode::usage_error) << request.error;
    EXPECT_EQ(request.tap.beats_per_bar, beats) << testing::PrintToString(words);
  }
}

TEST(MusiciansOptions, ShorteningsThatNamedAnEarlierOptionStillNameIt) {
  // --sam and --sample named --samples before --sample-rate came; --samples
  // is refused now, with the name of the tap mode's --window.
  for (const char* word : {"--sam=4", "--sample=4"}) {
    const CommandLineRequest request = read({"--tap", word});
    ASSERT_EQ(request.mode, CommandLineRequest::Mode::usage_error) << word;
    // The error names the full option and not the shortened word typed, which shows that the
    // shortening was resolved before the refusal.
    EXPECT_EQ(request.error,
              "unknown option '--samples': the tap mode's window of beats is --window=N")
        << word;
  }
  // "--sample-r" is no longer a beginning of --samples, so it can only mean --sample-rate. No
  // operand is given, and the mode is still tempos.
  const CommandLineRequest shortened = read({"--sample-r=48k", "--sw=60", "--be=1/2", "--me=3/4"});
  ASSERT_EQ(shortened.mode, CommandLineRequest::Mode::tempos) << shortened.error;
  EXPECT_EQ(shortened.results.sample_rates, std::vector<std::uint32_t>{48000});
  EXPECT_EQ(shortened.results.swing, 60);
  EXPECT_EQ(shortened.results.beat, (NoteValue{1, 2, NoteKind::straight}));
  EXPECT_EQ(shortened.results.meter, (Meter{3, 4}));
}

}  // namespace
}  // namespace bpm
