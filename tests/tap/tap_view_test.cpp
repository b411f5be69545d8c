// The tap mode's view in the live block: what its lines say, and the block
// as the tap mode draws it for a count.
#include "tap/tap_view.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "block/live_block.hpp"
#include "block/live_results.hpp"
#include "numbers/arithmetic_state.hpp"

namespace bpm {
namespace {

// Feeds made-up tap counts to tap_view and compares the lines it fills in: the instruction first,
// then the count, then the delays when the reading has a result. The first tests call tap_view
// alone with fixed results. The fixture runs the whole path, from a tempo through LiveResults and
// tap_view into a LiveBlock, whose update returns the bytes to write. Its block keeps state
// between calls, so the order of the show calls matters there.
constexpr TerminalSize k80x24{80, 24};
const std::string kInstruction =
    "Tap any key in time (Space); Enter: answer, Esc: start over, q: quit";

using Lines = std::vector<std::string>;

// The wordings are 68, 52, 39 and 18 characters long, and the longest that fits is expected: 68
// columns still take the first, 67 fall to the second, 45 to the third. Below 18 the shortest
// stays.
TEST(TapView, TheInstructionThatFitsTheWidth) {
  const struct {
    std::size_t width;
    std::string instruction;
  } cases[] = {
      {79, kInstruction},
      {68, kInstruction},
      {67, "Tap in time; Enter: answer, Esc: start over, q: quit"},
      {45, "Tap; Enter: answer, Esc: again, q: quit"},
      {20, "Tap; Enter, Esc, q"},
      {8, "Tap; Enter, Esc, q"},  // the block cuts it
  };
  Lines lines;
  for (const auto& c : cases) {
    tap_view(TapReading{}, TapHint::none, {}, c.width, lines);
    EXPECT_EQ(lines.at(0), c.instruction) << c.width;
  }
}

TEST(TapView, WhereTheCountStands) {
  // Passed in every case, yet expected only where has_result is set. Its first line, the heading,
  // never shows, as the count line already names the tempo.
  const Lines result = {"122.4 BPM", " 490 ms delay time per 1/4 note"};
  const struct {
    const char* name;
    TapReading reading;
    TapHint hint;
    Lines below;
  } cases[] = {
      {"no tap", {}, TapHint::none, {"tap to start"}},
      {"Enter before any tap", {}, TapHint::too_few_taps, {"tap to start - Enter needs two taps"}},
      {"one tap", {.taps = 1, .count = 1}, TapHint::none, {"1 tap, keep tapping"}},
      {"two taps: no spread yet",
       {.taps = 2, .tempo = "122.4", .has_result = true, .count = 2},
       TapHint::none,
       {"122.4 BPM from 2 taps", " 490 ms delay time per 1/4 note"}},
      {"a tempo and its spread",
       {.taps = 9, .tempo = "122.4", .has_result = true, .count = 9, .spread = "0.3"},
       TapHint::none,
       {"122.4 +/- 0.3 BPM from 9 taps", " 490 ms delay time per 1/4 note"}},
      {"more taps than the window",
       {.taps = 9, .tempo = "122.4", .has_result = true, .count = 23, .spread = "0.3"},
       TapHint::none,
       {"122.4 +/- 0.3 BPM from 9 of 23 taps", " 490 ms delay time per 1/4 note"}},
      {"taps too close to be beats",
       {.taps = 23,
        .tempo = "122.4",
        .has_result = true,
        .count = 23,
        .spread = "0.3",
        .ignored = 2},
       TapHint::none,
       {"122.4 +/- 0.3 BPM from 23 taps, 2 ignored", " 490 ms delay time per 1/4 note"}},
      {"the beat light before the tempo",
       {.taps = 9,
        .tempo = "122.4",
        .has_result = true,
        .count = 9,
        .spread = "0.3",
        .light = "3 *"},
       TapHint::none,
       {"3 *  122.4 +/- 0.3 BPM from 9 taps", " 490 ms delay time per 1/4 note"}},
      {"a pause",
       {.taps = 9,
        .tempo = "122.4",
        .has_result = true,
        .count = 9,
        .spread = "0.3",
        .paused = true},
       TapHint::none,
       {"122.4 +/- 0.3 BPM from 9 taps - paused: the next tap starts a new count",
        " 490 ms delay time per 1/4 note"}},
      {"a pause after one tap",
       {.taps = 1, .count = 1, .paused = true},
       TapHint::none,
       {"1 tap, keep tapping - paused: the next tap starts a new count"}},
      {"too fast",
       {.taps = 2, .tempo = "40000.0", .count = 2},
       TapHint::none,
       {"40000.0 BPM from 2 taps: out of range (1 to 32764)"}},
      {"Enter while too slow",
       {.taps = 3, .tempo = "0.5", .count = 3, .spread = "0.1"},
       TapHint::out_of_range,
       {"0.5 +/- 0.1 BPM from 3 taps: out of range (1 to 32764) - Enter needs a tempo in range"}},
      {"taps at one moment",
       {.taps = 3, .count = 3},
       TapHint::none,
       {"out of range (1 to 32764 BPM) from 3 taps"}},
  };
  Lines lines;
  for (const auto& c : cases) {
    // The same vector serves every case, so a line left from a longer case would show up in the
    // next comparison.
    tap_view(c.reading, c.hint, result, 79, lines);
    // Stops here on an empty result, since begin() + 1 below would then be out of range.
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(Lines(lines.begin() + 1, lines.end()), c.below) << c.name;
  }
}

/// The block as the tap mode draws it for a count, with the form's notes.
class TapBlockOfTheFormsNotes : public ::testing::Test {
 protected:
  // A count below taps is raised to taps, so show(9, "122.4") reads "from 9 taps", while a count
  // of 13 gives "from 9 of 13 taps".
  std::string_view show(int taps, const std::string& tempo, int count = 0,
                        const std::string& spread = "") {
    TapReading reading{
        .taps = taps, .tempo = tempo, .count = std::max(count, taps), .spread = spread};
    // One tap makes no interval, so nothing is calculated and has_result keeps its default.
    if (taps >= 2) reading.has_result = results_.calculate(tempo);
    tap_view(reading, TapHint::none, results_.text_lines(), LiveBlock::usable_width(k80x24),
             lines_);
    return block_.update(lines_, k80x24);
  }

  // Declared before results_, whose initializer uses it: members are constructed in this order.
  ResultOptions options_;
  LiveResults results_{EngineKind::emulation, options_};
  LiveBlock block_;
  Lines lines_;
};

// 60000 / 122.4 is 490.2 ms, halved for each line and rounded only for display: 122.55 shows as
// 123 and 61.3 as 61.
TEST_F(TapBlockOfTheFormsNotes, TheBlockShowsTheFormsLinesBelowTheCount) {
  show(9, "122.4");
  EXPECT_EQ(lines_, (Lines{kInstruction, "122.4 BPM from 9 taps", " 490 ms delay time per 1/4 note",
                           " 245 ms delay time per 1/8 note", " 123 ms delay time per 1/16 note",
                           " 61 ms delay time per 1/32 note", " 31 ms delay time per 1/64 note"}));
}

TEST_F(TapBlockOfTheFormsNotes, AnUpdateAfterATapWritesAtMost300Bytes) {
  // The largest updates: the delays appearing at the second tap, and every
  // line changing, at the tempos with the longest numbers.
  for (const char* tempo : {"1.0", "1.3", "122.4", "32764.0"}) {
    SCOPED_TRACE(tempo);
    LiveBlock fresh;
    // Drops what the previous tempo drew, so that the one-tap view is drawn first and the next
    // update has to add all the delay lines.
    block_ = fresh;
    show(1, "");
    EXPECT_LE(show(2, tempo).size(), 300u);
    // A tempo unlike any in the list, so that the next call changes the delays again, along with
    // the count and the spread.
    EXPECT_LE(show(9, "2.7", 9999, "1.3").size(), 300u);
    EXPECT_LE(show(9, tempo, 10000, "16382.0").size(), 300u);
  }
  // A steady tap changes the count, and the delays only when they change.
  show(9, "120.0", 12, "0.4");
  // Only the count line is rewritten. From the instruction the cursor goes down one line, clears
  // and writes it, passes the five delay lines with five line feeds, then climbs the 1 + 5 = 6
  // lines back.
  EXPECT_EQ(show(9, "120.0", 13, "0.4"),
            "\r\n\x1b[K120.0 +/- 0.4 BPM from 9 of 13 taps\r\n\n\n\n\n\x1b[6A\r");
}

}  // namespace
}  // namespace bpm
