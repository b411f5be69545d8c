// The settings that the start-up reads and the decisions it takes from them.
#include "lifecycle/settings.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/screen.hpp"
#include "lifecycle/machine_decisions.hpp"
#include "tests/form_support/program_run.hpp"
#include "tests/numbers/engine_interface.hpp"

namespace bpm {
namespace {

// These tests follow environment settings to the decisions made from them. Two of them pass
// strings to a simulated run and, after prepare(), read the resulting global state: the screen's
// snow flag or the current arithmetic engine. The coprocessor decision is called directly with a
// machine and a setting already read, and the last test runs the whole program on the emulation to
// compare the printed delays.
TEST(StartupSettings, CgaSnowCheckDecidesSnowSafeOutputInColourModes) {
  struct Case {
    std::uint8_t mode;
    std::vector<std::string> environment;
    bool snow_safe;
  };
  const Case cases[] = {
      {3, {"CGASNOWCHK=y"}, true},
      {3, {"cgasnowchk=Y"}, false},
      {3, {"CGASNOWCHK=N"}, false},
      {3, {}, false},                // the terminal answers the adapter test as a VGA
      {7, {"CGASNOWCHK=Y"}, false},  // monochrome never waits
  };
  for (const Case& c : cases) {
    VideoState video;
    video.mode = c.mode;
    test::ProgramRun run(video);
    run.environment = c.environment;
    run.prepare();
    EXPECT_EQ(screen().snow_safe, c.snow_safe)
        << "mode " << int{c.mode} << (c.environment.empty() ? "" : " " + c.environment[0]);
  }
}

TEST(StartupSettings, CoprocessorDecision) {
  struct Case {
    std::uint8_t processor_class;
    bool coprocessor;
    Setting setting_87;
    bool used;
  };
  // N wins even over a coprocessor that is present, and without a setting the machine's own answer
  // counts. Y claims a missing coprocessor for classes 2 and 3, but for class 1 it changes
  // nothing.
  const Case cases[] = {
      {3, true, Setting::no, false},      {3, true, Setting::absent, true},
      {3, false, Setting::absent, false}, {3, false, Setting::yes, true},
      {2, false, Setting::yes, true},     {1, false, Setting::yes, false},  // the probe decides
      {1, true, Setting::absent, true},   {1, true, Setting::no, false},
  };
  for (const Case& c : cases) {
    MachineDescription machine;
    machine.processor_class = c.processor_class;
    machine.coprocessor = c.coprocessor;
    EXPECT_EQ(coprocessor_used(machine, c.setting_87), c.used)
        << "class " << int{c.processor_class} << ", coprocessor " << c.coprocessor
        << ", 87 setting " << static_cast<int>(c.setting_87);
  }
}

TEST(StartupSettings, EightySevenNoSelectsTheEmulation) {
  test::ProgramRun with_coprocessor;
  with_coprocessor.prepare();
  // A host without the x87 unit has only the emulation.
  EXPECT_EQ(&current_engine(), native_engine() != nullptr ? native_engine() : &emulation_engine());

  test::ProgramRun without;
  without.environment = {"87=N"};
  without.prepare();
  EXPECT_EQ(&current_engine(), &emulation_engine());
}

TEST(StartupSettings, EightySevenNoPrintsTheSameDelays) {
  test::ProgramRun run;
  run.environment = {"87=N"};
  run.keys.add("64\rN\r");
  EXPECT_EQ(run.run(), 0);
  // A quarter note at 64 BPM is 60000 / 64 = 937.5 ms, shown as 937, while the 1/64 note, 58.59
  // ms, is shown as 59. A value on an exact half makes this tempo sensitive to a difference in
  // rounding.
  EXPECT_EQ(run.display.text(18, 19, 49), " 937 ms delay time per 1/4 note");
  EXPECT_EQ(run.display.text(22, 19, 49), " 59 ms delay time per 1/64 note");
}

}  // namespace
}  // namespace bpm
