// The renderer against a small terminal emulator: what it shows after each
// update, and how few bytes it took.
#include "pc/renderer.hpp"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "pc/cp437.hpp"
#include "tests/pc/screen_emulator.hpp"

namespace bpm {
namespace {

constexpr int kRows = 25;

/// A screen model, a renderer for it and a terminal that shows its output.
class RendererTest : public ::testing::Test {
 protected:
  explicit RendererTest(int terminal_columns = 80, int terminal_rows = kRows)
      : terminal(terminal_columns, terminal_rows),
        renderer(GlyphForm::utf8, terminal_columns, terminal_rows) {}

  void put(int row, int column, std::uint8_t character, std::uint8_t attribute) {
    cells[static_cast<std::size_t>((row - 1) * 80 + column - 1)] = Cell{character, attribute};
  }
  void put(int row, int column, std::string_view text, std::uint8_t attribute) {
    for (const char c : text) put(row, column++, static_cast<std::uint8_t>(c), attribute);
  }
  /// Renders the model; returns the bytes and shows them on the terminal.
  std::string update() {
    std::string out;
    renderer.update({cells, kRows, cursor_row, cursor_column, cursor_visible}, out);
    terminal.feed(out);
    return out;
  }

  /// What the terminal shows is the model: every glyph in its colours, on
  /// the Linux console too, a blank in its background, the cursor where the
  /// model has it.
  void expect_terminal_shows_model() const {
    const int rows = std::min(kRows, terminal.rows());
    const int columns = std::min(80, terminal.columns());
    for (int row = 1; row <= rows; ++row) {
      for (int column = 1; column <= columns; ++column) {
        const Cell& want = cells[static_cast<std::size_t>((row - 1) * 80 + column - 1)];
        const test::ScreenEmulator::Cell& got = terminal.at(row, column);
        const char32_t glyph = cp437_glyph(want.character);
        ASSERT_EQ(got.glyph, glyph) << "row " << row << " column " << column;
        ASSERT_EQ(got.background, test::sgr_background(want.attribute))
            << "row " << row << " column " << column;
        if (glyph != U' ') {
          ASSERT_EQ(got.foreground, test::sgr_foreground(want.attribute))
              << "row " << row << " column " << column;
          ASSERT_EQ(got.console_foreground(), test::sgr_foreground(want.attribute))
              << "on the Linux console, row " << row << " column " << column;
          ASSERT_EQ(got.blink, (want.attribute & 0x80) != 0);
        }
      }
    }
    const bool inside = cursor_row <= rows && cursor_column <= columns;
    ASSERT_EQ(terminal.cursor_visible(), cursor_visible && inside);
    if (cursor_visible && inside) {
      ASSERT_EQ(terminal.cursor_row(), cursor_row);
      ASSERT_EQ(terminal.cursor_column(), cursor_column);
    }
  }

  std::vector<Cell> cells = std::vector<Cell>(kRows * 80, Cell{0x20, 0x07});
  int cursor_row = 1, cursor_column = 1;
  bool cursor_visible = false;
  test::ScreenEmulator terminal;
  Renderer renderer;
};

TEST_F(RendererTest, TheFirstUpdateDrawsTheWholeScreen) {
  put(10, 20, "\xDA\xC4\xBF", 0x1C);
  put(16, 20, "Enter songs BPM ? ", 0x0F);
  cursor_row = 16;
  cursor_column = 38;
  cursor_visible = true;
  update();
  expect_terminal_shows_model();
}

TEST_F(RendererTest, NothingChangedSendsNothing) {
  update();
  EXPECT_EQ(update(), "");
}

TEST_F(RendererTest, AnEchoedCharacterUnderTheCursorIsOneByte) {
  put(16, 20, "Enter songs BPM ? ", 0x0F);
  cursor_row = 16;
  cursor_column = 38;
  cursor_visible = true;
  update();
  put(16, 38, "1", 0x0F);
  cursor_column = 39;
  EXPECT_EQ(update(), "1");
  put(16, 39, "2", 0x0F);
  cursor_column = 40;
  EXPECT_EQ(update(), "2");
  expect_terminal_shows_model();
}

TEST_F(RendererTest, OnlyChangedCellsAreSentWithAMoveToThem) {
  update();
  put(5, 10, "A", 0x07);
  EXPECT_EQ(update(), "\x1b[5;10HA");
  put(5, 11, "B", 0x07);  // right after the last one: no move
  EXPECT_EQ(update(), "B");
  put(6, 1, "C", 0x07);  // the next row's start
  EXPECT_EQ(update(), "\r\nC");
  expect_terminal_shows_model();
}

TEST_F(RendererTest, ColoursChangeOnlyWhereTheyChange) {
  update();
  put(3, 1, "ab", 0x1C);  // light red on blue
  put(3, 3, "cd", 0x1E);  // yellow on blue: only the foreground changes
  put(3, 5, "e", 0x9E);   // blinking: only blink changes
  EXPECT_EQ(update(), "\x1b[3H\x1b[91;44mab\x1b[93mcd\x1b[5me");
  expect_terminal_shows_model();
}

TEST_F(RendererTest, ADarkForegroundAfterABrightOneEndsTheBoldOfTheLinuxConsole) {
  update();
  // The yellow title, then the credit line in light grey.
  put(11, 21, "Title", 0x1E);
  put(13, 21, "Credit", 0x17);
  EXPECT_EQ(update(), "\x1b[11;21H\x1b[93;44mTitle\x1b[13;21H\x1b[22;37mCredit");
  expect_terminal_shows_model();
  // Every foreground after every other, side by side.
  for (int from = 0; from < 16; ++from) {
    for (int to = 0; to < 16; ++to) {
      put(1 + from, 1 + 2 * to, "a", static_cast<std::uint8_t>(from));
      put(1 + from, 2 + 2 * to, "b", static_cast<std::uint8_t>(to));
    }
  }
  update();
  expect_terminal_shows_model();
}

TEST_F(RendererTest, ABlankNeedsOnlyItsBackground) {
  update();
  // A clear in yellow on black over light grey on black changes nothing visible.
  for (int row = 1; row <= kRows; ++row) put(row, 1, std::string(80, ' '), 0x0E);
  EXPECT_EQ(update(), "");
  // Blanks between glyphs keep the glyphs' colours when the backgrounds agree.
  put(2, 1, "x", 0x0F);
  put(2, 2, " ", 0x07);
  put(2, 3, "y", 0x0F);
  put(2, 2, "\xDB", 0x0F);
  update();
  put(2, 2, " ", 0x07);
  EXPECT_EQ(update(), "\b\b ");  // back over two cells, in the colours in force
  expect_terminal_shows_model();
}

TEST_F(RendererTest, ShortGapsAreBridgedByRedrawingAndLongOnesByAMove) {
  update();
  put(4, 1, "abcdefghijklmnop", 0x07);
  update();
  put(4, 1, "A", 0x07);
  put(4, 4, "D", 0x07);   // two unchanged cells cost less than a move
  put(4, 15, "O", 0x07);  // ten unchanged cells cost more
  EXPECT_EQ(update(), "\rAbcD\x1b[15GO");
  expect_terminal_shows_model();
}

TEST_F(RendererTest, TheCursorIsShownOnlyWhenTheModelShowsIt) {
  cursor_visible = false;
  EXPECT_EQ(update().substr(0, 6), "\x1b[?25l");
  cursor_visible = true;
  cursor_row = 24;
  cursor_column = 32;
  EXPECT_EQ(update(), "\x1b[24;32H\x1b[?25h");
  cursor_visible = false;
  EXPECT_EQ(update(), "\x1b[?25l");
  // A hidden cursor's moves cost nothing.
  cursor_row = 3;
  EXPECT_EQ(update(), "");
  expect_terminal_shows_model();
}

TEST_F(RendererTest, AVisibleCursorIsHiddenWhileTheScreenChangesElsewhere) {
  put(16, 20, "Enter songs BPM ? 12", 0x0F);
  cursor_row = 16;
  cursor_column = 40;
  cursor_visible = true;
  update();
  // An erase on the typing line keeps the cursor on.
  put(16, 39, " ", 0x0F);
  cursor_column = 39;
  EXPECT_EQ(update(), "\b \b");
  // Results on the rows below: off while they are drawn, on again at the prompt.
  put(18, 19, " 500 ms", 0x0F);
  put(24, 20, "More (Y/n)? ", 0x0E);
  cursor_row = 24;
  cursor_column = 32;
  const std::string out = update();
  EXPECT_EQ(out.substr(0, 6), "\x1b[?25l");
  EXPECT_EQ(out.substr(out.size() - 6), "\x1b[?25h");
  expect_terminal_shows_model();
}

TEST_F(RendererTest, GlyphsOfTheWholeCodePageReachTheTerminal) {
  update();
  for (int byte = 0; byte < 256; ++byte) {
    put(1 + byte / 80, 1 + byte % 80, static_cast<std::uint8_t>(byte), 0x07);
  }
  update();
  expect_terminal_shows_model();
}

TEST_F(RendererTest, ChangesInRandomOrderAlwaysLeaveTheModelOnTheTerminal) {
  std::mt19937 random(20240611);
  const std::uint8_t characters[] = {' ', 'a', 'Z', '5', 0xC4, 0xB3, 0xDA, 0x00, 0xFF, 0x03, 0xDB};
  const std::uint8_t attributes[] = {0x07, 0x0E, 0x0F, 0x1C, 0x1E, 0x17, 0x0C, 0x9C, 0x70};
  auto pick = [&random](auto& table) {
    return table[std::uniform_int_distribution<std::size_t>(0, std::size(table) - 1)(random)];
  };
  update();
  for (int round = 0; round < 300; ++round) {
    const int changes = std::uniform_int_distribution<int>(0, 40)(random);
    for (int i = 0; i < changes; ++i) {
      const int row = std::uniform_int_distribution<int>(1, kRows)(random);
      const int column = std::uniform_int_distribution<int>(1, 80)(random);
      put(row, column, pick(characters), pick(attributes));
    }
    cursor_visible = random() % 2 == 0;
    cursor_row = std::uniform_int_distribution<int>(1, kRows)(random);
    cursor_column = std::uniform_int_distribution<int>(1, 80)(random);
    update();
    ASSERT_NO_FATAL_FAILURE(expect_terminal_shows_model()) << "round " << round;
  }
}

class WideTerminalTest : public RendererTest {
 protected:
  WideTerminalTest() : RendererTest(100, 30) {}
};

TEST_F(WideTerminalTest, ColumnsAndRowsBeyondTheScreenShowTheTerminalsBlank) {
  put(1, 80, "\xBF", 0x1C);
  update();
  expect_terminal_shows_model();
  for (int row = 1; row <= 30; ++row) {
    for (int column = row <= kRows ? 81 : 1; column <= 100; ++column) {
      const test::ScreenEmulator::Cell& cell = terminal.at(row, column);
      ASSERT_EQ(cell.glyph, U' ') << row << "," << column;
      ASSERT_EQ(cell.background, -1);
    }
  }
}

TEST_F(RendererTest, ASmallerTerminalShowsWhatFitsAndAllOfItAfterGrowing) {
  put(1, 1, std::string(80, '#'), 0x1C);
  put(25, 1, std::string(80, '='), 0x0E);
  cursor_row = 25;
  cursor_visible = true;
  update();

  terminal = test::ScreenEmulator(60, 20);
  renderer.resize(60, 20);
  update();
  expect_terminal_shows_model();  // the cursor is outside: hidden
  put(2, 70, "z", 0x07);          // a change outside sends nothing
  EXPECT_EQ(update(), "");

  terminal = test::ScreenEmulator(80, kRows);
  renderer.resize(80, kRows);
  update();
  expect_terminal_shows_model();
}

TEST(RendererAscii, TheFrameBecomesPlusMinusAndBar) {
  Renderer renderer(GlyphForm::ascii, 80, 25);
  std::vector<Cell> cells(25 * 80, Cell{0x20, 0x07});
  const std::uint8_t frame[] = {0xDA, 0xC4, 0xBF, 0xB3, 0xC0, 0xD9};
  for (std::size_t i = 0; i < std::size(frame); ++i) cells[i] = Cell{frame[i], 0x07};
  std::string out;
  renderer.update({cells, 25, 1, 1, false}, out);
  EXPECT_NE(out.find("+-+|++"), std::string::npos);
}

TEST(RendererFinish, ResetsTheColoursAndShowsTheCursor) {
  Renderer renderer(GlyphForm::utf8, 80, 25);
  std::vector<Cell> cells(25 * 80, Cell{0x20, 0x1C});
  std::string out;
  renderer.update({cells, 25, 25, 1, false}, out);
  out.clear();
  renderer.finish(out);
  EXPECT_EQ(out, "\x1b[0m\x1b[?25h");
}

}  // namespace
}  // namespace bpm
