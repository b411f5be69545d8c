// What the program reads of its environment strings.
#include "platform/environment.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace bpm {
namespace {

TEST(Environment, AValueIsThatOfTheFirstStringSettingTheExactName) {
  struct Case {
    std::vector<std::string> environment;
    std::optional<std::string> value;
  };
  const Case cases[] = {
      {{"TERM=xterm"}, "xterm"},
      {{"TERM=", "TERM=xterm"}, ""},  // set, and empty
      {{"TERM=screen", "TERM=xterm"}, "screen"},
      {{"TERMINAL=xterm", "TERM"}, std::nullopt},  // another name; the name alone sets nothing
      {{}, std::nullopt},
  };
  for (const Case& c : cases) {
    const char* value = environment_value(c.environment, "TERM");
    // A null pointer becomes nullopt, so an unset name stays distinct from an empty value, and the
    // text is compared rather than the address.
    EXPECT_EQ(value ? std::optional<std::string>(value) : std::nullopt, c.value)
        << (c.environment.empty() ? "" : c.environment.front());
  }
}

// Precedence goes by name, not by position: LC_ALL=C wins although it stands after LANG. An empty
// LC_ALL is passed over, and then LC_CTYPE decides before LANG. LANGUAGE has no say.
TEST(Environment, TheLocaleComesFromTheFirstOfItsVariablesThatIsSet) {
  EXPECT_TRUE(utf8_locale({"LANG=en_GB.UTF-8"}));
  EXPECT_FALSE(utf8_locale({"LANG=en_GB.UTF-8", "LC_ALL=C"}));
  EXPECT_TRUE(utf8_locale({"LC_ALL=", "LC_CTYPE=C.utf8", "LANG=C"}));
  EXPECT_FALSE(utf8_locale({"LANGUAGE=en_GB.UTF-8"}));
}

}  // namespace
}  // namespace bpm
