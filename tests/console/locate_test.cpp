// The locate statement: the cursor moved inside the window, the errors
// outside it.
#include <gtest/gtest.h>

#include "tests/console/console_test.hpp"
#include "tests/form_support/form_services.hpp"

namespace bpm {
namespace {

using Locate = test::ConsoleTest;

TEST_F(Locate, MovesTheCursorInsideTheScreen) {
  locate(25, 80);
  EXPECT_EQ(cursor(), std::pair(25, 80));
  locate(1, 1);
  EXPECT_EQ(cursor(), std::pair(1, 1));
  locate(7, kNotGiven);  // the row alone keeps the column
  EXPECT_EQ(cursor(), std::pair(7, 1));
  locate(kNotGiven, 44);
  EXPECT_EQ(cursor(), std::pair(7, 44));
  locate(kNotGiven, kNotGiven);
  EXPECT_EQ(cursor(), std::pair(7, 44));
}

TEST_F(Locate, AColumnReplacesAPendingWrapAndARowAloneKeepsIt) {
  locate(25, 80);
  write("x");
  ASSERT_EQ(cursor(), std::pair(25, 0));
  locate(10, kNotGiven);
  EXPECT_EQ(cursor(), std::pair(10, 0));
  locate(kNotGiven, 5);
  EXPECT_EQ(cursor(), std::pair(10, 5));
}

TEST_F(Locate, AnOutOfRangeRowOrColumnRaisesError5AndMovesNothing) {
  struct Case {
    std::uint16_t row, column;
  };
  // {5, 81}: a bad column after a good row changes nothing either.
  const Case cases[] = {
      {26, 1},  {1, 81},     {0, 1},   {1, 0},  {0xFFFF, 1},    {1, 0xFFFF},    {256, 1},
      {1, 256}, {0x8001, 1}, {26, 81}, {5, 81}, {kNotGiven, 0}, {0, kNotGiven},
  };
  for (const Case& c : cases) {
    run.prepare();
    locate(3, 9);
    // The report starts on the line after the cursor: row 4 when nothing moved.
    EXPECT_EQ(run.report_of([&] { locate(c.row, c.column); }), "Error 5")
        << c.row << ", " << c.column;
    EXPECT_EQ(run.display.cursor_row, 4) << c.row << ", " << c.column;
  }
}

}  // namespace
}  // namespace bpm
