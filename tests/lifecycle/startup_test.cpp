// The start-up checks and the refusals they write.
#include "lifecycle/startup.hpp"

#include <gtest/gtest.h>

#include <string>

#include "form/main_script.hpp"
#include "lifecycle/startup_checks.hpp"
#include "tests/form_support/memory_display.hpp"
#include "tests/form_support/scripted_keys.hpp"

namespace bpm {
namespace {

/// A machine for the start-up checks, with the refusal it writes captured.
struct RefusalRun {
  // The display and the keys must stay declared before the platform, since members are initialised
  // in declaration order and the platform is built from both.
  test::MemoryDisplay display;
  test::ScriptedKeys keys{test::typed("120\rN\r")};
  std::string written;
  int writes = 0;
  // The callback captures this, so a RefusalRun must not be copied or moved: the copy's callback
  // would still add to the first object's text and count.
  Platform platform{display, keys, {}, {}, [this](std::string_view message) {
                      written += message;
                      ++writes;
                    }};

  int run() { return run_program(platform, main_script()); }

  /// Nothing on the screen, the cursor and the keyboard untouched.
  void expect_nothing_drawn() const {
    for (int row = 1; row <= 25; ++row) {
      for (int column = 1; column <= 80; ++column) {
        // A failed ASSERT leaves only this function, so the first changed cell is reported once
        // instead of up to 2000 times, and the calling test goes on.
        ASSERT_EQ(display.at(row, column), Cell{}) << "row " << row << ", column " << column;
      }
    }
    EXPECT_EQ(display.presents, 0);
    EXPECT_EQ(display.cursor_row, 1);
    EXPECT_EQ(display.cursor_column, 1);
    EXPECT_TRUE(display.cursor_visible);
    EXPECT_EQ(keys.waits, 0);
  }
};

TEST(Startup, RefusesAnUnsuitableMachineWithOneMessage) {
  struct Case {
    const char* what;
    std::uint8_t dos_major;
    std::uint32_t memory_paragraphs;
    const char* message;
  };
  // The program needs 0x1523 paragraphs, so 0x1522 is the largest size refused. The last case
  // fails both checks and shows which one is reported.
  const Case cases[] = {
      {"DOS 1.x", 1, 0xA000, "No DOS 2.0+"},
      {"one paragraph short", 7, 0x1522, "Program too big"},
      {"both: the DOS check comes first", 1, 0x100, "No DOS 2.0+"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RefusalRun run;
    run.platform.machine.dos_major = c.dos_major;
    // With major 1 this makes version 1.10: a high minor number does not make up for a major below
    // 2.
    run.platform.machine.dos_minor = 10;
    run.platform.machine.memory_paragraphs = c.memory_paragraphs;
    EXPECT_EQ(run.run(), 1);
    EXPECT_EQ(run.written, c.message);  // no line end
    // The count shows that the message arrives in one call; the text alone would look the same if
    // it came in pieces.
    EXPECT_EQ(run.writes, 1);
    run.expect_nothing_drawn();
  }
}

TEST(Startup, RunsOnDos2WithTheMemoryNeedAndOneStringBlock) {
  RefusalRun run;
  run.platform.machine.dos_major = 2;
  run.platform.machine.dos_minor = 0;
  // A paragraph is 16 bytes, so one string block of 32768 bytes adds 2048 paragraphs to the need,
  // 0x1D23 in all.
  run.platform.machine.memory_paragraphs = 0x1523 + 32768 / 16;
  EXPECT_EQ(run.run(), 0);
  EXPECT_EQ(run.writes, 0);
  EXPECT_EQ(run.display.text(18, 19, 49), " 500 ms delay time per 1/4 note");
}

TEST(Startup, ExactlyTheMemoryNeedStartsButLeavesNoRoomForStrings) {
  // The checks pass; the first text constant then finds no memory for a
  // string block.
  RefusalRun run;
  run.platform.machine.memory_paragraphs = 0x1523;
  EXPECT_EQ(run.run(), 1);
  // The start-up checks have passed, so the failure is a run-time error on the screen and nothing
  // goes through the refusal callback. The comparison stops before the location number.
  EXPECT_EQ(run.writes, 0);
  EXPECT_EQ(run.display.text(11, 1, 20), "Error 7 at pgm-ctr: ");
}

TEST(StartupChecks, TheChecksOfOtherBuildsKeepTheirOrder) {
  struct Case {
    const char* what;
    BuildRequirements build;
    std::uint8_t processor_class;
    bool coprocessor_used;
    std::uint32_t memory_paragraphs;
    std::uint16_t code;  // 0: no refusal
    const char* message;
  };
  // The members after the memory need ask for a coprocessor, an 80286 and an 80386, in that order.
  // needs_both sets the last two, so a class 1 machine fails both and its code tells which test
  // came first.
  const BuildRequirements needs_8087{0x1523, true, false, false};
  const BuildRequirements needs_both{0x1523, false, true, true};
  const BuildRequirements needs_286{0x1523, false, true, false};
  // The order of the checks is not that of their codes: memory, 0x102, is reported before the
  // coprocessor, 0x101, and 0x104 before 0x103.
  const Case cases[] = {
      {"no coprocessor", needs_8087, 3, false, 0xA000, 0x101, "No 8087"},
      {"coprocessor there", needs_8087, 3, true, 0xA000, 0, ""},
      {"memory before coprocessor", needs_8087, 3, false, 0x1000, 0x102, "Program too big"},
      {"80386 test before 80286 test", needs_both, 2, true, 0xA000, 0x104, "No 80386+"},
      {"8086 on an 80386 build", needs_both, 1, true, 0xA000, 0x104, "No 80386+"},
      {"8086 on an 80286 build", needs_286, 1, true, 0xA000, 0x103, "No 80286+"},
      {"80286 on an 80286 build", needs_286, 2, true, 0xA000, 0, ""},
      {"this build, 8086 without coprocessor", kThisBuild, 1, false, 0xA000, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MachineDescription machine;
    machine.processor_class = c.processor_class;
    machine.memory_paragraphs = c.memory_paragraphs;
    const auto refusal = first_failed_check(machine, c.coprocessor_used, c.build);
    if (c.code == 0) {
      EXPECT_FALSE(refusal.has_value());
    } else {
      // This has to be an ASSERT, because the lines below read through the optional, which is
      // undefined when it is empty.
      ASSERT_TRUE(refusal.has_value());
      EXPECT_EQ(refusal->code, c.code);
      EXPECT_EQ(refusal->message, c.message);
    }
  }
}

TEST(StartupChecks, StringStorageGetsTheMemoryBeyondTheProgram) {
  MachineDescription machine;
  machine.memory_paragraphs = 0xA000;
  // That is 35549 paragraphs of 16 bytes, or 568784 bytes.
  EXPECT_EQ(memory_beyond_program(machine), (0xA000u - 0x1523u) * 16u);
  machine.memory_paragraphs = 0x1524;
  EXPECT_EQ(memory_beyond_program(machine), 16u);
  machine.memory_paragraphs = 0x1523;
  EXPECT_EQ(memory_beyond_program(machine), 0u);
  machine.memory_paragraphs = 0xFFFFFFFF;
  // The true product does not fit in 32 bits, so the result stops at the largest value instead of
  // wrapping round to a smaller one.
  EXPECT_EQ(memory_beyond_program(machine), 0xFFFFFFFFu);
}

}  // namespace
}  // namespace bpm
