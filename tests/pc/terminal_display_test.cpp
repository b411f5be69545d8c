// The terminal display and keyboard on pipes in place of a terminal.
#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "pc/break_request.hpp"
#include "pc/terminal_display.hpp"
#include "pc/terminal_keys.hpp"
#include "tests/pc/screen_emulator.hpp"

namespace bpm {
namespace {

class Pipe {
 public:
  Pipe() {
    EXPECT_EQ(pipe(fds_), 0);
    fcntl(fds_[0], F_SETFL, O_NONBLOCK);
  }
  ~Pipe() {
    close(fds_[0]);
    close(fds_[1]);
  }
  int read_end() const { return fds_[0]; }
  int write_end() const { return fds_[1]; }
  void write_text(std::string_view text) const {
    ASSERT_EQ(write(fds_[1], text.data(), text.size()), static_cast<ssize_t>(text.size()));
  }
  std::string read_all() const {
    std::string text;
    char buffer[4096];
    ssize_t count;
    while ((count = read(fds_[0], buffer, sizeof buffer)) > 0)
      text.append(buffer, static_cast<std::size_t>(count));
    return text;
  }

 private:
  int fds_[2] = {-1, -1};
};

constexpr VideoState kStartup{3, 25, 7, 1, true};

TEST(TerminalDisplay, NothingIsDrawnBeforeTheProgramWritesACell) {
  Pipe output;
  TerminalDisplay display(output.write_end(), GlyphForm::utf8, {80, 25}, kStartup);
  display.set_hardware_cursor(7, 1, false);
  display.present();
  display.finish();
  EXPECT_EQ(output.read_all(), "");
}

TEST(TerminalDisplay, TheFirstWrittenCellStartsDrawingOfTheWholeScreen) {
  Pipe output;
  TerminalDisplay display(output.write_end(), GlyphForm::utf8, {80, 25}, kStartup);
  // A clear in light grey on black: the cells hold what a blank screen holds.
  for (Cell& cell : display.cells()) cell = Cell{0x20, 0x07};
  display.set_hardware_cursor(1, 1, false);
  display.present();
  const std::string drawn = output.read_all();
  const std::string start = "\x1b[?25l\x1b[H\x1b[0;37;40m";
  EXPECT_EQ(drawn.substr(0, start.size()), start);
  EXPECT_EQ(drawn.size(), start.size() + 25 * 80 + 24 * 2);  // every cell, rows joined by CR LF
  display.finish();
  EXPECT_EQ(output.read_all(), "\x1b[0m\x1b[?25h");
}

TEST(TerminalDisplay, TheShellsRowsScrollIntoTheHistoryJustBeforeTheFirstDrawing) {
  Pipe output;
  TerminalDisplay display(output.write_end(), GlyphForm::utf8, {80, 25}, kStartup);
  display.keep_in_history(3);
  display.present();  // nothing drawn yet: the terminal stays as it was
  EXPECT_EQ(output.read_all(), "");
  for (Cell& cell : display.cells()) cell = Cell{0x20, 0x07};
  display.present();
  const std::string pushed = "\x1b[25;1H\n\n\n", start = "\x1b[?25l\x1b[H";
  EXPECT_EQ(output.read_all().substr(0, pushed.size() + start.size()), pushed + start);
  display.cells()[0] = Cell{'A', 0x07};
  display.present();
  EXPECT_EQ(output.read_all().find('\n'), std::string::npos);  // once only
}

TEST(TerminalDisplay, TheEndLeavesTheCursorOnABlankRowBelowTheScreen) {
  struct Case {
    int rows;
    int text_row;
    std::uint8_t cursor_row, cursor_column;
    int expected_row;
    bool line_feed;
  };
  // At the tempo prompt, after the answer on 25 rows, and at the question on
  // 24 rows, where only a line feed on the bottom row gives a blank one.
  for (const Case& c : {Case{25, 16, 16, 40, 17, false}, Case{25, 24, 25, 1, 25, false},
                        Case{24, 24, 24, 32, 24, true}}) {
    SCOPED_TRACE(c.text_row);
    Pipe output;
    const VideoState startup{3, static_cast<std::uint8_t>(c.rows), 7, 1, true};
    TerminalDisplay display(output.write_end(), GlyphForm::ascii, {80, c.rows}, startup);
    for (Cell& cell : display.cells()) cell = Cell{0x20, 0x07};
    display.cells()[static_cast<std::size_t>((c.text_row - 1) * 80 + 19)] = Cell{'N', 0x0E};
    display.set_hardware_cursor(c.cursor_row, c.cursor_column, true);
    display.present();
    test::ScreenEmulator terminal(80, c.rows);
    terminal.feed(output.read_all());
    display.finish();
    display.leave_cursor_below();
    std::string ending = output.read_all();
    if (c.line_feed) {
      ASSERT_TRUE(ending.ends_with("\r\n"));
      ending.resize(ending.size() - 2);
    }
    terminal.feed(ending);
    EXPECT_EQ(terminal.cursor_row(), c.expected_row);
    EXPECT_EQ(terminal.cursor_column(), 1);
    EXPECT_TRUE(terminal.cursor_visible());
  }
}

TEST(TerminalKeys, TypedAheadBytesComeFirstAndInOrder) {
  Pipe input, wake;
  TerminalKeys keys(input.read_end(), wake.read_end(), InputEncoding::utf8, {'1', '2'});
  input.write_text("0\r");
  std::vector<std::uint16_t> got;
  while (keys.key_waiting()) got.push_back(keys.take_key());
  EXPECT_EQ(got, (std::vector<std::uint16_t>{0x0231, 0x0332, 0x0B30, 0x1C0D}));
}

TEST(TerminalKeys, ALoneEscArrivesAfterTheShortWait) {
  Pipe input, wake;
  TerminalKeys keys(input.read_end(), wake.read_end(), InputEncoding::utf8, {});
  input.write_text("\x1b");
  EXPECT_FALSE(keys.key_waiting());  // it may be the start of a sequence
  while (!keys.key_waiting()) keys.wait_for_key();
  EXPECT_EQ(keys.take_key(), 0x011B);
}

TEST(TerminalKeys, ASequenceSplitAcrossReadsIsOneKey) {
  Pipe input, wake;
  TerminalKeys keys(input.read_end(), wake.read_end(), InputEncoding::utf8, {});
  input.write_text("\x1b[");
  EXPECT_FALSE(keys.key_waiting());
  input.write_text("D");
  keys.wait_for_key();
  ASSERT_TRUE(keys.key_waiting());
  EXPECT_EQ(keys.take_key(), 0x4B00);
  EXPECT_FALSE(keys.key_waiting());
}

TEST(TerminalKeys, TheInterruptCharacterIsTheBreakAndNoKey) {
  // The byte the terminal gives to interrupt, Ctrl+C unless stty sets
  // another; every other Ctrl key stays a key.
  struct Case {
    std::optional<std::uint8_t> interrupt;
    std::string typed;
    std::vector<std::uint16_t> keys;
    bool breaks;
  };
  const Case cases[] = {
      {0x03, "1\x03", {0x0231}, true},
      {0x18, "\x03\x18", {0x2E03}, true},  // stty intr ^X: Ctrl+C types its character
      {std::nullopt, "\x03", {0x2E03}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    clear_break_request();
    Pipe input, wake;
    TerminalKeys keys(input.read_end(), wake.read_end(), InputEncoding::utf8, {}, c.interrupt);
    input.write_text(c.typed);
    std::vector<std::uint16_t> got;
    while (keys.key_waiting()) got.push_back(keys.take_key());
    EXPECT_EQ(got, c.keys);
    EXPECT_EQ(take_break_request(), c.breaks);
  }
  // A break typed ahead is requested too, and a requested break ends the
  // wait for a key at once.
  Pipe input, wake;
  TerminalKeys keys(input.read_end(), wake.read_end(), InputEncoding::utf8, {0x03}, 0x03);
  EXPECT_TRUE(break_requested());
  keys.wait_for_key();
  EXPECT_TRUE(take_break_request());
}

TEST(TerminalKeys, TheWaitEndsWhenASignalHandlerWakesIt) {
  Pipe input, wake;
  TerminalKeys keys(input.read_end(), wake.read_end(), InputEncoding::utf8, {});
  wake.write_text("!");
  keys.wait_for_key();  // returns instead of blocking for ever
  EXPECT_FALSE(keys.key_waiting());
}

TEST(TerminalKeys, StoredKeysFollowTheTypedOnes) {
  Pipe input, wake;
  TerminalKeys keys(input.read_end(), wake.read_end(), InputEncoding::utf8, {'a'});
  EXPECT_TRUE(keys.store_key(0xFFFF));
  ASSERT_TRUE(keys.key_waiting());
  EXPECT_EQ(keys.take_key(), 0x1E61);
  EXPECT_EQ(keys.take_key(), 0xFFFF);
}

TEST(TerminalKeys, ALateCursorReportIsDroppedAndTheKeysAroundItKept) {
  Pipe input, wake;
  TerminalKeys keys(input.read_end(), wake.read_end(), InputEncoding::utf8, {});
  input.write_text("7");
  EXPECT_EQ(keys.await_cursor_report(std::chrono::milliseconds{0}), std::nullopt);
  // The answer comes after the wait, as over a slow line, and looks like
  // Ctrl+F3; a second one is that key.
  input.write_text("\x1b[1;5R8\x1b[1;5R");
  std::vector<std::uint16_t> got;
  while (keys.key_waiting()) got.push_back(keys.take_key());
  EXPECT_EQ(got, (std::vector<std::uint16_t>{0x0837, 0x0938, 0x6000}));
}

TEST(TerminalKeys, TheCursorReportIsTakenFromAmongTypedKeys) {
  Pipe input, wake;
  TerminalKeys keys(input.read_end(), wake.read_end(), InputEncoding::utf8, {'1'});
  input.write_text("2\x1b[12;40R3");
  EXPECT_EQ(keys.await_cursor_report(std::chrono::seconds{10}), (CursorPosition{12, 40}));
  std::vector<std::uint16_t> got;
  while (keys.key_waiting()) got.push_back(keys.take_key());
  EXPECT_EQ(got, (std::vector<std::uint16_t>{0x0231, 0x0332, 0x0433}));
}

}  // namespace
}  // namespace bpm
