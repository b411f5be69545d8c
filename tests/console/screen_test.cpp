// The text screen as the start-up finds it and as the end leaves it: its
// geometry, the cursor and its visibility.
#include "console/screen.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "console/printing.hpp"
#include "form/main_script.hpp"
#include "lifecycle/startup.hpp"
#include "tests/form_support/form_services.hpp"
#include "tests/form_support/program_run.hpp"
#include "tests/form_support/scripted_keys.hpp"

namespace bpm {
namespace {

TEST(ScreenStartUp, GeometryComesFromTheModeAndTheRowCount) {
  struct Case {
    // The values stand in the order mode, row count, cursor row, cursor column, cursor visible.
    VideoState found;
    std::uint8_t display_columns;
    std::uint8_t rows, columns;
  };
  // Modes 0 and 1 must give 40 columns, and modes 2, 3 and 7 give 80. A reported row count is
  // taken as it is, such as 43.
  const Case cases[] = {
      {{3, 25, 1, 1, true}, 80, 25, 80},
      {{3, 0, 1, 1, true}, 80, 25, 80},  // no row count reported: 25
      {{2, 43, 1, 1, true}, 80, 43, 80},
      {{7, 25, 1, 1, true}, 80, 25, 80},
      {{1, 25, 1, 1, true}, 40, 25, 40},
      {{0, 25, 1, 1, true}, 40, 25, 40},
  };
  for (const Case& c : cases) {
    test::MemoryDisplay display(c.found, c.display_columns);
    test::ScriptedKeys keys;
    Platform machine{display, keys, {}, {}};
    prepare_program(machine, main_script());
    const ScreenState& s = screen();
    // Widened to int because a std::uint8_t would be streamed into the failure message as a
    // character.
    const int mode = c.found.mode;
    EXPECT_EQ(s.mode, c.found.mode) << "mode " << mode;
    EXPECT_EQ(s.rows, c.rows) << "mode " << mode;
    EXPECT_EQ(s.columns, c.columns) << "mode " << mode;
    // The window starts out covering the whole screen, in coordinates that count from 1.
    EXPECT_EQ(s.window_left, 1);
    EXPECT_EQ(s.window_top, 1);
    EXPECT_EQ(s.window_right, c.columns) << "mode " << mode;
    EXPECT_EQ(s.window_bottom, c.rows) << "mode " << mode;
  }
}

TEST(ScreenStartUp, KeepsTheScreenAndCursorAndStartsInGreyOnBlackWithTheCursorOff) {
  test::ProgramRun run(VideoState{3, 25, 7, 33, true});
  // Placed before the start-up, in a colour other than the starting 0x07, so that either clearing
  // or recolouring the screen would show.
  run.display.cells()[0] = Cell{'A', 0x4E};
  run.prepare();

  EXPECT_EQ(run.display.at(1, 1), (Cell{'A', 0x4E}));
  const ScreenState& s = screen();
  EXPECT_EQ(s.cursor_row, 7);
  EXPECT_EQ(s.cursor_column, 33);
  EXPECT_EQ(s.attribute, 0x07);
  EXPECT_EQ(s.border, 0);
  // The cursor was found visible, so this proves that the start-up itself turns it off, in the
  // recorded state and on the display alike.
  EXPECT_TRUE(s.cursor_hidden);
  EXPECT_FALSE(run.display.cursor_visible);

  // The first clearing, before any colour is set, is light grey on black.
  clear_screen(-1);
  EXPECT_EQ(run.display.at(1, 1), (Cell{0x20, 0x07}));
  EXPECT_EQ(run.display.at(25, 80), (Cell{0x20, 0x07}));
}

TEST(ScreenStartUp, SnowSafeOutputIsKeptOnlyForTheColourModes) {
  for (const int mode : {0, 1, 2, 3, 7}) {
    test::ProgramRun run(VideoState{static_cast<std::uint8_t>(mode), 25, 1, 1, true});
    run.prepare();
    set_snow_safe_output(true);
    // Of the five modes tried, the request sticks in 2 and 3; in 0, 1 and 7 the flag stays false
    // even after being asked for.
    EXPECT_EQ(screen().snow_safe, mode == 2 || mode == 3) << "mode " << mode;
    set_snow_safe_output(false);
    EXPECT_FALSE(screen().snow_safe);
  }
}

TEST(ScreenRestore, PutsTheCursorBackAtTheLogicalCursorAsVisibleAsAtStartUp) {
  for (const bool visible_at_start : {true, false}) {
    test::ProgramRun run(VideoState{3, 25, 1, 1, visible_at_start});
    // The start-up hides the cursor, so a visible one after video_restore can only follow from the
    // visibility found at the start.
    run.prepare();
    locate(12, 40);
    const char text[] = "kept";
    // The count 4 leaves out the array's closing zero, which would be printed as a character.
    // Starting in column 40, four characters leave the cursor in column 44.
    write_text(reinterpret_cast<const std::uint8_t*>(text), 4);
    video_restore();
    EXPECT_EQ(run.display.cursor_row, 12);
    EXPECT_EQ(run.display.cursor_column, 44);
    EXPECT_EQ(run.display.cursor_visible, visible_at_start);
    EXPECT_EQ(run.display.text(12, 40, 43), "kept");
  }
}

TEST(ScreenRestore, APendingWrapShowsTheCursorAtTheLeftColumn) {
  test::ProgramRun run;
  run.prepare();
  locate(25, 80);
  write_char('x');
  // Confirms the state under test: filling the bottom right cell leaves column 0 with the scroll
  // still due. The restore must then show column 1 and stay on row 25.
  ASSERT_EQ(screen().cursor_column, 0);
  video_restore();
  EXPECT_EQ(run.display.cursor_row, 25);
  EXPECT_EQ(run.display.cursor_column, 1);
  EXPECT_TRUE(run.display.cursor_visible);
}

/// A display that counts how often the program places the hardware cursor.
class CountingDisplay final : public CellDisplay {
 public:
  // The default state has to agree with the 80 by 25 cells allotted below, since the start-up
  // takes its geometry from it.
  VideoState startup_state() const override { return {}; }
  std::span<Cell> cells() override { return cells_; }
  void set_hardware_cursor(std::uint8_t new_row, std::uint8_t new_column, bool shown) override {
    // Counts a call even when it repeats the same position, so a redundant placement does not go
    // unnoticed.
    ++placements;
    row = new_row;
    column = new_column;
    visible = shown;
  }
  void set_border(std::uint8_t) override {}
  void present() override {}

  int placements = 0;
  std::uint8_t row = 0, column = 0;
  bool visible = false;

 private:
  std::vector<Cell> cells_ = std::vector<Cell>(80 * 25);
};

class HardwareCursor : public ::testing::Test {
 protected:
  // Preparing the program may place the cursor too, which is why placements_by starts its count
  // afresh.
  void SetUp() override { prepare_program(machine, main_script()); }

  /// Runs one call and gives how often it placed the hardware cursor.
  template <class Call>
  int placements_by(Call call) {
    display.placements = 0;
    call();
    return display.placements;
  }

  CountingDisplay display;
  test::ScriptedKeys keys;
  // Built from display and keys, so it must stay declared after them: members are initialised in
  // the order of declaration.
  Platform machine{display, keys, {}, {}};
};

TEST_F(HardwareCursor, AHiddenCursorIsOnlyRecordedAndShownWhereTheLogicalCursorIs) {
  // From row 24, column 70, the 200 characters take 11 cells there, 80 on row 25, 80 more after
  // one scroll and 29 after a second. That makes one call with several cursor moves that could
  // each cause a placement.
  const std::string long_text(200, 'x');
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(long_text.data());
  EXPECT_EQ(placements_by([] { locate(24, 70); }), 0);
  EXPECT_EQ(placements_by([&] { write_text(bytes, 200); }), 0);  // wraps and scrolls
  EXPECT_EQ(placements_by([] { end_line(); }), 0);
  EXPECT_EQ(placements_by([] { clear_screen(-1); }), 0);
  EXPECT_EQ(placements_by([] { locate(9, 14); }), 0);

  // Showing the cursor makes up for the skipped placements with a single one, at the position of
  // the last locate.
  EXPECT_EQ(placements_by([] { set_cursor_hidden(false); }), 1);
  EXPECT_EQ(display.row, 9);
  EXPECT_EQ(display.column, 14);
  EXPECT_TRUE(display.visible);
}

TEST_F(HardwareCursor, AVisibleCursorIsPlacedOncePerOutputCall) {
  const std::string long_text(200, 'x');
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(long_text.data());
  locate(24, 70);
  set_cursor_hidden(false);

  // The same text wraps and scrolls twice, yet the cursor is placed once, at its final position.
  EXPECT_EQ(placements_by([&] { write_text(bytes, 200); }), 1);
  EXPECT_EQ(display.row, screen().cursor_row);
  EXPECT_EQ(display.column, screen().cursor_column);
  EXPECT_EQ(placements_by([] { write_char('y'); }), 1);
  EXPECT_EQ(placements_by([] { end_line(); }), 1);
  // After end_line the cursor is in column 1, where 10 characters fit, so the cursor neither moves
  // nor is placed again.
  EXPECT_EQ(placements_by([] { fit_item(10); }), 0);  // fits: nothing to do
  EXPECT_EQ(placements_by([] { clear_screen(-1); }), 1);
  EXPECT_EQ(display.row, 1);
  EXPECT_EQ(display.column, 1);
  EXPECT_TRUE(display.visible);
}

}  // namespace
}  // namespace bpm
