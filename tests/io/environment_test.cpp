// What the program reads of its environment strings.
#include "io/environment.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace bpm {
namespace {

TEST(ReadSetting, NameValueAndOrderOfTheEnvironment) {
  struct Case {
    std::vector<std::string> environment;
    const char* name;
    Setting expected;
  };
  const Case cases[] = {
      {{"CGASNOWCHK=y"}, "CGASNOWCHK", Setting::yes},     // the value's letter is upper-cased
      {{"cgasnowchk=Y"}, "CGASNOWCHK", Setting::absent},  // the name is compared exactly
      {{"HERCULES=Y"}, "HERC", Setting::absent},
      {{"HERC"}, "HERC", Setting::absent},
      {{"HERC="}, "HERC", Setting::absent},
      {{"HERC=yes"}, "HERC", Setting::yes},
      {{"HERC=1"}, "HERC", Setting::absent},
      {{"HERC f"}, "HERC", Setting::no},  // a blank separates as "=" does
      {{"HERC=No"}, "HERC", Setting::no},
      {{"HERC=true"}, "HERC", Setting::yes},
      {{"VGA=N", "VGA=Y"}, "VGA", Setting::no},    // the first match decides
      {{"VGAX=Y", "VGA=Y"}, "VGA", Setting::yes},  // a longer name is not a match
      {{"VGA", "VGA=Y"}, "VGA", Setting::absent},  // the name alone is a match
      {{"PATH=/bin", "87=N"}, "87", Setting::no},
      {{}, "87", Setting::absent},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(read_setting(c.environment, c.name), c.expected)
        << c.name << " in " << (c.environment.empty() ? "" : c.environment.front());
  }
}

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
    EXPECT_EQ(value ? std::optional<std::string>(value) : std::nullopt, c.value)
        << (c.environment.empty() ? "" : c.environment.front());
  }
}

TEST(Environment, TheLocaleComesFromTheFirstOfItsVariablesThatIsSet) {
  EXPECT_TRUE(utf8_locale({"LANG=en_GB.UTF-8"}));
  EXPECT_FALSE(utf8_locale({"LANG=en_GB.UTF-8", "LC_ALL=C"}));
  EXPECT_TRUE(utf8_locale({"LC_ALL=", "LC_CTYPE=C.utf8", "LANG=C"}));
  EXPECT_FALSE(utf8_locale({"LANGUAGE=en_GB.UTF-8"}));
}

}  // namespace
}  // namespace bpm
