// The line editor: typing, erasing and Enter, the echo on the screen and the
// hardware cursor.
#include "input/line_editor.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "console/screen.hpp"
#include "form/text_constants.hpp"
#include "lifecycle/program_end.hpp"
#include "pc/break_request.hpp"
#include "tests/form_support/form_services.hpp"
#include "tests/form_support/scripted_keys.hpp"
#include "tests/input/fake_keys.hpp"

namespace bpm {
namespace {

using test::kBackspace;
using test::kDelete;
using test::kEnter;
using test::kEscape;
using test::kF1;
using test::kHome;
using test::kLeft;
using test::kRight;
using test::kTab;

constexpr std::array<std::uint8_t, 1> kNumberItem = {kItemNumber};
/// The tempo statement of the program: prompt, question mark, line end.
constexpr InputStatement kTempo = {&TEXT_PROMPT_BPM, 0x00, kNumberItem};
/// No prompt, no question mark, no line end: typing starts at the cursor.
constexpr InputStatement kBare = {nullptr, kInputNoQuestionMark | kInputNoLineEnd, kNumberItem};

std::string typed_line() {
  const InputLineBuffer& line = input_line();
  // Takes the line from its start by its length, so typed NUL bytes are kept and the reading
  // position does not matter.
  return std::string(reinterpret_cast<const char*>(line.bytes.data()), line.length);
}

class LineEditor : public ::testing::Test {
 protected:
  void SetUp() override { run.prepare(); }

  void keys(const std::vector<std::uint16_t>& words) {
    // Keys are appended, so several calls before begin_input make one sequence. Without an Enter
    // at its end the editor would go on to wait for a key.
    run.keys.buffer.insert(run.keys.buffer.end(), words.begin(), words.end());
  }
  void text(std::string_view characters) { keys(test::typed(characters)); }

  /// The logical cursor when the n-th key (from 0) was read.
  std::pair<int, int> cursor_at_key(std::size_t n) const {
    // Key 0 is the first one read, and the cursor is the one before that key took effect. at()
    // throws if fewer keys were read.
    const test::FakeKeys::CursorAtKey& at = run.keys.seen.at(n);
    return {at.logical_row, at.logical_column};
  }
  std::pair<int, int> cursor() const { return {screen().cursor_row, screen().cursor_column}; }

  test::KeyboardRun run;
};

TEST_F(LineEditor, EnterOnAnEmptyLineGivesLengthZeroAndEndsTheLine) {
  locate(16, 20);
  keys({kEnter});
  begin_input(kTempo);
  EXPECT_EQ(run.display.text(16, 20, 38), "Enter songs BPM ?  ");
  // The prompt with its question mark and blanks takes 18 columns, so typing starts at 20 + 18 =
  // 38.
  EXPECT_EQ(cursor_at_key(0), std::make_pair(16, 38));
  EXPECT_EQ(input_line().length, 0);
  EXPECT_EQ(input_line().remaining, 0);
  EXPECT_EQ(input_line().bytes[0], 0);
  EXPECT_EQ(cursor(), std::make_pair(17, 1));
}

TEST_F(LineEditor, ControlBitsLeaveOutTheQuestionMarkAndTheLineEnd) {
  locate(5, 10);
  text("7\r");
  // The two bits act independently. Without the question mark the 7 follows the ten-character
  // prompt directly at column 20, and the line end still moves to row 6. In the second half the 7
  // stands at column 22 and the cursor stays behind it at 23.
  begin_input({&TEXT_PROMPT_MORE, kInputNoQuestionMark, kNumberItem});
  EXPECT_EQ(run.display.text(5, 10, 21), "More (Y/n)7 ");
  EXPECT_EQ(cursor(), std::make_pair(6, 1));

  locate(8, 10);
  text("7\r");
  begin_input({&TEXT_PROMPT_MORE, kInputNoLineEnd, kNumberItem});
  EXPECT_EQ(run.display.text(8, 10, 23), "More (Y/n)? 7 ");
  EXPECT_EQ(cursor(), std::make_pair(8, 23));
}

TEST_F(LineEditor, TheLineKeeps255Bytes) {
  locate(1, 1);
  std::string characters;
  // The letters change from cell to cell, so a lost or shifted byte shows up in the comparison.
  for (int i = 0; i < 255; ++i) characters += static_cast<char>('A' + i % 26);
  text(characters + "#\r");
  begin_input(kBare);
  EXPECT_EQ(typed_line(), characters);
  EXPECT_EQ(
      run.display.text(1) + run.display.text(2) + run.display.text(3) + run.display.text(4, 1, 15),
      characters);
  EXPECT_EQ(run.display.text(4, 16, 16), " ");  // the 256th is not shown
  // 255 is three rows of 80 plus 15, which leaves the cursor at column 16 of the fourth row.
  EXPECT_EQ(cursor(), std::make_pair(4, 16));
}

TEST_F(LineEditor, EditingKeysStillWorkOnAFullLine) {
  locate(1, 1);
  // The y finds the line full and is dropped. Backspace then removes the last x, not the y, and
  // the z takes the freed place.
  text(std::string(255, 'x') + "y");
  keys({kBackspace});
  text("z\r");
  begin_input(kBare);
  EXPECT_EQ(typed_line(), std::string(254, 'x') + "z");
}

TEST_F(LineEditor, BackspaceAndLeftOnAnEmptyLineDoNothing) {
  locate(16, 20);
  keys({kBackspace, kLeft, kBackspace, kEscape, kEnter});
  begin_input(kTempo);
  EXPECT_EQ(run.display.text(16, 20, 38), "Enter songs BPM ?  ");
  // The cursor never leaves column 38; one step further left would begin to erase the prompt.
  for (std::size_t n = 0; n < 5; ++n) EXPECT_EQ(cursor_at_key(n), std::make_pair(16, 38));
  EXPECT_EQ(input_line().length, 0);
}

TEST_F(LineEditor, BackspaceAndLeftEraseTheLastByte) {
  locate(16, 20);
  text("123");
  keys({kLeft});
  text("4");
  keys({kBackspace, kEnter});
  begin_input(kTempo);
  EXPECT_EQ(typed_line(), "12");  // 123, Left takes the 3, 4, Backspace takes the 4
  EXPECT_EQ(run.display.text(16, 38, 41), "12  ");
  // Key 6 is Enter, read after two bytes remain: 38 + 2 = 40. Left erases just as Backspace does
  // and does not move within the line.
  EXPECT_EQ(cursor_at_key(6), std::make_pair(16, 40));
}

TEST_F(LineEditor, EscapeAfter50CharactersBlanksThemAllAcrossTheRowBoundary) {
  locate(16, 20);
  text(std::string(50, '9'));
  keys({kEscape, kEnter});
  begin_input(kTempo);
  // Key 50 is the Escape itself, still seen behind the typed text; key 51 is Enter, read after
  // everything was erased.
  EXPECT_EQ(cursor_at_key(50), std::make_pair(17, 8));  // 43 on row 16, 7 on row 17
  EXPECT_EQ(cursor_at_key(51), std::make_pair(16, 38));
  EXPECT_EQ(run.display.text(16, 20, 37), "Enter songs BPM ? ");
  EXPECT_EQ(run.display.text(16, 38, 80), std::string(43, ' '));
  EXPECT_EQ(run.display.text(17, 1, 7), std::string(7, ' '));
  EXPECT_EQ(input_line().length, 0);
}

TEST_F(LineEditor, ExtendedKeysAddANulShownAsABlankCell) {
  locate(16, 20);
  text("a");
  // These keys have character 0 and no editing function, so each adds a NUL byte. They fill
  // columns 39 to 42, and the b lands at 43.
  keys({kRight, kHome, kDelete, kF1});
  text("b\r");
  begin_input(kTempo);
  EXPECT_EQ(typed_line(), std::string("a\0\0\0\0b", 6));
  for (int column = 39; column <= 42; ++column) {
    EXPECT_EQ(run.display.at(16, column).character, 0) << column;
  }
  EXPECT_EQ(run.display.at(16, 43).character, 'b');
}

TEST_F(LineEditor, BackspaceRemovesANulLikeAnyOtherByte) {
  locate(16, 20);
  text("a");
  keys({kF1, kBackspace, kEnter});
  begin_input(kTempo);
  EXPECT_EQ(typed_line(), "a");
  // The erased cell holds a real space, not the character 0 that the NUL had put there.
  EXPECT_EQ(run.display.at(16, 39).character, ' ');
}

TEST_F(LineEditor, TabAndControlLettersAreTypedAsTheirBytes) {
  locate(16, 20);
  // Only the character byte counts, and each takes one cell: Tab is not expanded, and character 10
  // does not end the line as Enter's 13 does.
  keys({kTab, 0x2E03, 0x1C0A});  // Tab, Ctrl+C, Ctrl+Enter
  text("\r");
  begin_input(kTempo);
  EXPECT_EQ(typed_line(), "\t\x03\n");
  EXPECT_EQ(run.display.at(16, 38).character, 9);
  EXPECT_EQ(run.display.at(16, 39).character, 3);
  EXPECT_EQ(run.display.at(16, 40).character, 10);
}

// The a and b fill the last two cells of row 25, and the scroll happens only when c needs a place.
// It carries a and b up to row 24, so erasing them has to follow them there.
TEST_F(LineEditor, TypingPastTheBottomRightCellScrollsAndErasingWalksBack) {
  locate(25, 79);
  text("abc");
  keys({kBackspace, kBackspace, kBackspace, kEnter});
  begin_input(kBare);
  EXPECT_EQ(cursor_at_key(1), std::make_pair(25, 80));
  EXPECT_EQ(cursor_at_key(2), std::make_pair(25, 0));  // pending wrap after the last cell
  EXPECT_EQ(cursor_at_key(3), std::make_pair(25, 2));  // scrolled, 'c' at the left column
  EXPECT_EQ(cursor_at_key(4), std::make_pair(25, 1));
  EXPECT_EQ(cursor_at_key(5), std::make_pair(24, 80));  // back onto the row above
  EXPECT_EQ(cursor_at_key(6), std::make_pair(24, 79));
  EXPECT_EQ(run.display.text(24, 79, 80), "  ");
  EXPECT_EQ(run.display.text(25, 1, 1), " ");
  EXPECT_EQ(input_line().length, 0);
}

TEST_F(LineEditor, BackspaceFromThePendingWrapErasesTheBottomRightCell) {
  locate(25, 79);
  text("ab");
  keys({kBackspace, kEnter});
  begin_input(kBare);
  EXPECT_EQ(cursor_at_key(2), std::make_pair(25, 0));
  // From the pending wrap one step back is column 80, the cell of the b itself. Going to column 79
  // would erase the a and leave the b on the screen.
  EXPECT_EQ(cursor_at_key(3), std::make_pair(25, 80));
  EXPECT_EQ(run.display.text(25, 79, 80), "a ");
  EXPECT_EQ(run.display.text(24), std::string(80, ' '));  // nothing scrolled
  EXPECT_EQ(typed_line(), "a");
}

TEST_F(LineEditor, TheCursorIsShownExactlyWhileALineIsTyped) {
  locate(16, 20);
  text("12\r");
  ASSERT_FALSE(run.display.cursor_visible);
  begin_input(kTempo);
  ASSERT_EQ(run.keys.seen.size(), 3u);
  const std::pair<int, int> columns[] = {{16, 38}, {16, 39}, {16, 40}};
  for (std::size_t n = 0; n < 3; ++n) {
    EXPECT_TRUE(run.keys.seen[n].visible) << n;
    EXPECT_EQ(std::make_pair(int{run.keys.seen[n].row}, int{run.keys.seen[n].column}), columns[n]);
  }
  // Once the line has ended, the cursor returns to the state it had before the call, here hidden.
  EXPECT_FALSE(run.display.cursor_visible);
  EXPECT_TRUE(screen().cursor_hidden);

  // A cursor that was shown before stays shown.
  set_cursor_hidden(false);
  text("\r");
  begin_input(kTempo);
  EXPECT_TRUE(run.display.cursor_visible);
}

TEST_F(LineEditor, BreakWhileThePromptWaitsEndsTheProgram) {
  locate(16, 20);
  text("12");
  // The two typed keys are read first; the break comes when the editor finds the buffer empty and
  // waits for a third.
  run.keys.on_wait = [](test::FakeKeys&) { request_break(); };
  EXPECT_TRUE(run_to_program_end([] { begin_input(kTempo); }));
  EXPECT_EQ(run.keys.waits, 1);
}

TEST(LineEditorOnAShortScreen, ErasingStopsAtTheTopLeftCell) {
  // Three rows: 255 bytes typed from the top-left cell scroll the first 80 out.
  test::KeyboardRun run(VideoState{3, 3, 1, 1, true});
  run.prepare();
  locate(1, 1);
  std::string characters;
  for (int i = 0; i < 255; ++i) characters += static_cast<char>('A' + i % 26);
  for (const std::uint16_t key : test::typed(characters)) run.keys.buffer.push_back(key);
  // The scroll leaves 255 - 80 = 175 bytes on the screen. Escape erases those and stops at the
  // top-left cell, although the line still holds 80 bytes. The Backspace after it finds no cell to
  // go back to, so it removes no byte either.
  run.keys.buffer.insert(run.keys.buffer.end(), {kEscape, kBackspace, kEnter});
  begin_input(kBare);
  for (int row = 1; row <= 3; ++row) EXPECT_EQ(run.display.text(row), std::string(80, ' '));
  EXPECT_EQ(screen().cursor_row, 1);
  EXPECT_EQ(screen().cursor_column, 1);
  EXPECT_EQ(typed_line(), characters.substr(0, 80));  // the bytes above stay in the line
}

}  // namespace
}  // namespace bpm
