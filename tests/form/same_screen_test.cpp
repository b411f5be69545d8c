// `87=N` changes the engine, never the screen: the whole program, run once
// on each engine for the worked tempos, leaves the same cells behind.
#include <gtest/gtest.h>

#include <string>

#include "numbers/arithmetic_state.hpp"
#include "pc/coprocessor.hpp"
#include "tests/form_support/program_run.hpp"
#include "tests/numbers/engine_interface.hpp"

namespace bpm {
namespace {

struct Screen {
  std::vector<std::string> rows;
  std::vector<std::uint8_t> attributes;
  std::string engine;
};

/// Types the tempo, then N, and returns the screen the program ends with.
Screen screen_after(const std::string& tempo, bool coprocessor) {
  test::ProgramRun run;
  if (!coprocessor) run.environment.push_back("87=N");
  run.keys.add(tempo + "\rN\r");
  EXPECT_EQ(run.run(), 0);
  EXPECT_FALSE(run.keys.ran_out);
  Screen screen;
  for (int row = 1; row <= 25; ++row) {
    screen.rows.push_back(run.display.text(row));
    for (int column = 1; column <= 80; ++column) {
      screen.attributes.push_back(run.display.at(row, column).attribute);
    }
  }
  // The name of the engine the form's arithmetic ran on.
  screen.engine = on_engine(bpm::coprocessor().engine, []<class E>(E) { return E::kName; });
  return screen;
}

TEST(SameScreen, WorkedTemposOnBothEngines) {
  if (native_engine() == nullptr) GTEST_SKIP() << "no x87 unit on this host";
  struct Case {
    const char* tempo;
    const char* first_result;
  };
  const Case cases[] = {
      {"1", " 60000 ms"}, {"7", " 8571 ms"},    {"12", " 5000 ms"}, {"60", " 1000 ms"},
      {"64", " 937 ms"},  {"100.5", " 597 ms"}, {"120", " 500 ms"}, {"1000", " 60 ms"},
      {"2500", " 24 ms"}, {"7500", " 8 ms"},    {"32764", " 2 ms"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("tempo ") + c.tempo);
    const Screen with_coprocessor = screen_after(c.tempo, true);
    const Screen emulated = screen_after(c.tempo, false);
    EXPECT_EQ(with_coprocessor.engine, native_engine()->name());
    EXPECT_EQ(emulated.engine, emulation_engine().name());
    EXPECT_EQ(emulated.rows, with_coprocessor.rows);
    EXPECT_EQ(emulated.attributes, with_coprocessor.attributes);
    EXPECT_EQ(emulated.rows[17].substr(18, std::string(c.first_result).size()), c.first_result);
  }
}

}  // namespace
}  // namespace bpm
