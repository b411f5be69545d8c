// The fixture of the console's tests: the program prepared on a screen in
// memory.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "console/printing.hpp"
#include "console/screen.hpp"
#include "lifecycle/program_end.hpp"
#include "tests/form_support/program_run.hpp"

namespace bpm::test {

/// A program prepared on an in-memory 80x25 screen, for calling the console
/// services one at a time.
class ConsoleTest : public ::testing::Test {
 protected:
  void SetUp() override { run.prepare(); }

  /// Writes the text with write_text.
  static void write(std::string_view text) {
    write_text(reinterpret_cast<const std::uint8_t*>(text.data()),
               static_cast<std::uint16_t>(text.size()));
  }

  /// Fills a whole row with one character, straight into the cells.
  void mark_row(int row, char mark, std::uint8_t attribute = 0x07) {
    for (int column = 1; column <= 80; ++column) {
      run.display.cells()[static_cast<std::size_t>((row - 1) * 80 + column - 1)] =
          Cell{static_cast<std::uint8_t>(mark), attribute};
    }
  }

  /// The logical cursor as row and column.
  static std::pair<int, int> cursor() { return {screen().cursor_row, screen().cursor_column}; }

  ProgramRun run;
};

}  // namespace bpm::test
