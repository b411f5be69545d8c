// The form's main script: the screen after each step of a run, cell by
// cell.
#include "form/main_script.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "form/text_constants.hpp"
#include "tests/form_support/program_run.hpp"

namespace bpm {
namespace {

/// The screen a test expects, painted like the table of the finished form.
class ExpectedScreen {
 public:
  // Starts with 25 rows of 80 blanks in attribute 0x07, so a cell that no test paints must still
  // be blank and grey on black after the run.
  ExpectedScreen() : cells_(25 * 80, Cell{0x20, 0x07}) {}

  // Rows and columns count from 1, and a later painting replaces an earlier one in the cells they
  // share. The text has to end inside the 2000 cells, as nothing here checks it.
  void paint(int row, int column, std::string_view text, std::uint8_t attribute) {
    for (std::size_t i = 0; i < text.size(); ++i) {
      // Row 10, column 20 gives index 9 * 80 + 19 = 739.
      cells_[static_cast<std::size_t>((row - 1) * 80 + column - 1) + i] =
          Cell{static_cast<std::uint8_t>(text[i]), attribute};
    }
  }
  void paint(int row, int column, const TextConstant& text, std::uint8_t attribute) {
    paint(row, column, text_of(text), attribute);
  }

  // Compares character and attribute separately and goes on after a mismatch, so one run reports
  // every cell that differs.
  void expect_equal(const test::MemoryDisplay& display) const {
    for (int row = 1; row <= 25; ++row) {
      for (int column = 1; column <= 80; ++column) {
        const Cell& want = cells_[static_cast<std::size_t>((row - 1) * 80 + column - 1)];
        const Cell& got = display.at(row, column);
        EXPECT_EQ(got.character, want.character) << "row " << row << ", column " << column;
        EXPECT_EQ(got.attribute, want.attribute) << "row " << row << ", column " << column;
      }
    }
  }

 private:
  std::vector<Cell> cells_;
};

// The high digit is the background and the low digit the foreground: 0x1C is colour 12 on colour
// 1.
constexpr std::uint8_t kRedOnBlue = 0x1C, kYellowOnBlue = 0x1E, kGreyOnBlue = 0x17;
constexpr std::uint8_t kWhiteOnBlack = 0x0F, kYellowOnBlack = 0x0E;

// The box spans columns 20 to 60. In row 11 the left edge is two characters long and reaches into
// column 21, so the title must be painted after it; its 39 characters then end at column 59, just
// before the side.
void paint_banner(ExpectedScreen& screen) {
  screen.paint(10, 20, TEXT_TOP_BORDER, kRedOnBlue);
  screen.paint(11, 20, TEXT_LEFT_EDGE, kRedOnBlue);
  screen.paint(11, 21, TEXT_TITLE, kYellowOnBlue);
  screen.paint(11, 60, TEXT_SIDE, kRedOnBlue);
  screen.paint(12, 20, TEXT_EMPTY_ROW, kRedOnBlue);
  screen.paint(13, 20, TEXT_SIDE, kRedOnBlue);
  screen.paint(13, 21, TEXT_CREDIT, kGreyOnBlue);
  screen.paint(13, 60, TEXT_SIDE, kRedOnBlue);
  screen.paint(14, 20, TEXT_BOTTOM_BORDER, kRedOnBlue);
}

TEST(MainScript, TextConstantsHaveTheirLengths) {
  const std::pair<TextConstant, std::uint16_t> lengths[] = {
      {TEXT_TOP_BORDER, 41},    {TEXT_LEFT_EDGE, 2},    {TEXT_TITLE, 39},
      {TEXT_SIDE, 1},           {TEXT_EMPTY_ROW, 41},   {TEXT_CREDIT, 39},
      {TEXT_BOTTOM_BORDER, 41}, {TEXT_PROMPT_BPM, 16},  {TEXT_LABEL_4, 26},
      {TEXT_LABEL_8, 26},       {TEXT_LABEL_16, 27},    {TEXT_LABEL_32, 27},
      {TEXT_LABEL_64, 27},      {TEXT_PROMPT_MORE, 10}, {TEXT_ANSWER_UPPER_N, 1},
      {TEXT_ANSWER_LOWER_N, 1}, {TEXT_RANGE_ERROR, 38},
  };
  for (const auto& [constant, length] : lengths) EXPECT_EQ(constant.length, length);
  EXPECT_EQ(text_of(TEXT_CREDIT).front(), ' ');
  EXPECT_EQ(text_of(TEXT_CREDIT).back(), ' ');
  // The borders are code page 437 line characters: a corner, 39 dashes and a corner make the 41
  // columns of the box.
  EXPECT_EQ(text_of(TEXT_TOP_BORDER), "\xDA" + std::string(39, '\xC4') + "\xBF");
  EXPECT_EQ(text_of(TEXT_BOTTOM_BORDER), "\xC0" + std::string(39, '\xC4') + "\xD9");
  EXPECT_EQ(text_of(TEXT_EMPTY_ROW), "\xB3" + std::string(39, ' ') + "\xB3");
}

TEST(MainScript, OnePassWithTempo120ThenN) {
  test::ProgramRun run;
  run.keys.add("120\rN\r");
  EXPECT_EQ(run.run(), 0);
  // The program asked for no key beyond the typed ones, so the N really ended it.
  EXPECT_FALSE(run.keys.ran_out);

  ExpectedScreen expected;
  paint_banner(expected);
  // The prompt constant has 16 characters, up to the blank after BPM; the question mark, its blank
  // and the typed digits follow it.
  expected.paint(16, 20, "Enter songs BPM ? 120", kWhiteOnBlack);
  // A beat at 120 lasts 60000 / 120 = 500 ms, and each line halves the one above: 62.5 shows as 62
  // and 31.25 as 31. The blank before each number puts its first digit in column 20, under the
  // prompt.
  expected.paint(18, 19, " 500 ms delay time per 1/4 note", kWhiteOnBlack);
  expected.paint(19, 19, " 250 ms delay time per 1/8 note", kWhiteOnBlack);
  expected.paint(20, 19, " 125 ms delay time per 1/16 note", kWhiteOnBlack);
  expected.paint(21, 19, " 62 ms delay time per 1/32 note", kWhiteOnBlack);
  expected.paint(22, 19, " 31 ms delay time per 1/64 note", kWhiteOnBlack);
  expected.paint(24, 20, "More (Y/n)? N", kYellowOnBlack);
  expected.expect_equal(run.display);

  // The program leaves a visible cursor at the start of the last row.
  EXPECT_EQ(run.display.cursor_row, 25);
  EXPECT_EQ(run.display.cursor_column, 1);
  EXPECT_TRUE(run.display.cursor_visible);
}

}  // namespace
}  // namespace bpm
