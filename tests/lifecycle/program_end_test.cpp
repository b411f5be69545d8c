// The end of the program, whichever way it comes: the cursor, the screen
// and the exit status it leaves.
#include <gtest/gtest.h>

#include <string>

#include "form/main_script.hpp"
#include "form/text_constants.hpp"
#include "lifecycle/program_end.hpp"
#include "numbers/float_errors.hpp"
#include "pc/break_request.hpp"
#include "pc/coprocessor.hpp"
#include "tests/form_support/program_run.hpp"

namespace bpm {
namespace {

// The tests type keys into a simulated machine, let the program run to its end, and check the exit
// status, the screen text and the cursor. Most use run(), which includes the start-up; one calls
// prepare() and starts the main script itself, so that it can act between the two. When the typed
// keys run out, the next wait asks for a break, so a script without a final N still ends, with
// status 0.
const std::string kRangeError{text_of(TEXT_RANGE_ERROR)};

TEST(ProgramEnd, AnswerNEndsWithTheCursorVisibleBelowTheForm) {
  test::ProgramRun run;
  // The keys are the tempo with Enter, then N with Enter. The second Enter takes the cursor from
  // the prompt on row 24 to the start of row 25.
  run.keys.add("120\rN\r");
  EXPECT_EQ(run.run(), 0);
  EXPECT_FALSE(run.keys.ran_out);
  EXPECT_EQ(run.display.text(24, 20, 32), "More (Y/n)? N");
  EXPECT_EQ(run.display.cursor_row, 25);
  EXPECT_EQ(run.display.cursor_column, 1);
  EXPECT_TRUE(run.display.cursor_visible);
  EXPECT_GE(run.display.presents, 1);
}

TEST(ProgramEnd, CursorHiddenAtStartUpStaysHidden) {
  VideoState video;
  // The video state must be changed before the run is built from it. The program has to leave the
  // cursor as it found it, not switch it on at the end.
  video.cursor_visible = false;
  test::ProgramRun run(video);
  run.keys.add("120\rN\r");
  EXPECT_EQ(run.run(), 0);
  EXPECT_FALSE(run.display.cursor_visible);
}

TEST(ProgramEnd, BreakAtProgramStartEndsBeforeAnythingIsDrawn) {
  VideoState video;
  // A position other than the top left corner shows that the program neither moves nor homes the
  // cursor before it ends.
  video.cursor_row = 7;
  video.cursor_column = 12;
  test::ProgramRun run(video);
  run.prepare();
  request_break();  // after the start-up forgot any earlier one
  EXPECT_EQ(run_to_program_end(run_main_script), 0);
  for (int row = 1; row <= 25; ++row) EXPECT_EQ(run.display.text(row), std::string(80, ' '));
  EXPECT_EQ(run.display.cursor_row, 7);
  EXPECT_EQ(run.display.cursor_column, 12);
  EXPECT_TRUE(run.display.cursor_visible);
}

TEST(ProgramEnd, BreakDuringStartUpIsForgotten) {
  test::ProgramRun run;
  run.keys.add("120\rN\r");
  // This request comes before run(), whose start-up drops it, so the whole form still appears. In
  // the test above it comes after prepare() and ends the program.
  request_break();
  EXPECT_EQ(run.run(), 0);
  EXPECT_EQ(run.display.text(18, 19, 49), " 500 ms delay time per 1/4 note");
}

TEST(ProgramEnd, BreakWhileTheTempoPromptWaitsEndsAtOnce) {
  test::ProgramRun run;  // no keys: the wait for the first one asks for a break
  EXPECT_EQ(run.run(), 0);
  EXPECT_TRUE(run.keys.ran_out);
  EXPECT_EQ(run.display.text(16, 20, 37), "Enter songs BPM ? ");
  for (int row = 17; row <= 25; ++row) EXPECT_EQ(run.display.text(row), std::string(80, ' '));
  EXPECT_EQ(run.display.cursor_row, 16);
  EXPECT_EQ(run.display.cursor_column, 38);
  EXPECT_TRUE(run.display.cursor_visible);
}

TEST(ProgramEnd, BreakAfterSomeTypingEndsWithoutALineEnd) {
  test::ProgramRun run;
  run.keys.add("12");
  EXPECT_EQ(run.run(), 0);
  EXPECT_EQ(run.display.text(16, 20, 39), "Enter songs BPM ? 12");
  EXPECT_EQ(run.display.text(17), std::string(80, ' '));
  // The prompt fills columns 20 to 37 and the two digits 38 and 39, so the cursor stays at 40 on
  // the same row.
  EXPECT_EQ(run.display.cursor_row, 16);
  EXPECT_EQ(run.display.cursor_column, 40);
}

TEST(TempoTooLargeForASingle, IsRejectedAndLeavesNothingPending) {
  // A single ends near 3.4E38, so 1E39 does not fit, and 1E5000 is beyond a double too. 1E-50 is
  // the opposite end: it lies below the smallest positive single, about 1.4E-45, and is rejected
  // with the same message.
  for (const char* tempo : {"1E39", "-1E39", "1E5000", "1E-50"}) {
    SCOPED_TRACE(tempo);
    test::ProgramRun only_rejected;
    only_rejected.keys.add(std::string(tempo) + "\r");
    EXPECT_EQ(only_rejected.run(), 0);  // ends by the break at the next prompt
    EXPECT_EQ(only_rejected.display.text(18, 20, 57), kRangeError);
    EXPECT_EQ(only_rejected.display.text(19), std::string(80, ' '));
    // A pending error would surface at the next number printed and end the program with status 1.
    // The second run therefore goes on to a good tempo and expects its results and status 0.
    EXPECT_EQ(coprocessor().pending_error, 0);

    test::ProgramRun then_120;
    then_120.keys.add(std::string(tempo) + "\r120\rN\r");
    EXPECT_EQ(then_120.run(), 0);
    EXPECT_FALSE(then_120.keys.ran_out);
    // The first result line covers the error line only as far as it reaches.
    EXPECT_EQ(then_120.display.text(18, 19, 57),
              " 500 ms delay time per 1/4 note" + kRangeError.substr(30));
    EXPECT_EQ(then_120.display.text(19, 19, 49), " 250 ms delay time per 1/8 note");
    EXPECT_EQ(then_120.display.text(20, 19, 50), " 125 ms delay time per 1/16 note");
    // The exact values are 62.5 and 31.25.
    EXPECT_EQ(then_120.display.text(21, 19, 49), " 62 ms delay time per 1/32 note");
    EXPECT_EQ(then_120.display.text(22, 19, 49), " 31 ms delay time per 1/64 note");
  }
}

}  // namespace
}  // namespace bpm
