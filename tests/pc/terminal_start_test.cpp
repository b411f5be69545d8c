// The decisions taken when the program starts on a terminal.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "io/environment.hpp"
#include "pc/terminal_check.hpp"
#include "terminal/raw_mode.hpp"
#include "terminal/terminal_queries.hpp"

namespace bpm {
namespace {

// Compares the whole message, with nullopt where the program may start. The hint about writing to
// a file belongs only to the case where standard output alone is no terminal; with both streams
// missing it is left out.
TEST(TerminalRefusal, NamesWhatIsMissing) {
  // Without the screen the delays still reach a file.
  const std::string to_a_file =
      "to write the delays to a file, give the tempos: bpmdelay 120 > out.txt";
  // The rows also fix which reason wins when several apply. A stream that is no terminal comes
  // before the type and the size, and a "dumb" type comes before a size of 70 by 20. The limits
  // are inclusive: 80 by 24 passes, while 79 columns or 23 rows do not.
  const struct {
    TerminalFacts facts;
    std::optional<std::string> refusal;
  } cases[] = {
      {{true, true, 80, 24, "xterm"}, std::nullopt},
      {{true, true, 200, 60, "xterm-256color"}, std::nullopt},
      {{false, true, 80, 25, "xterm"}, "bpmdelay: standard input is not a terminal"},
      {{true, false, 0, 0, "xterm"}, "bpmdelay: standard output is not a terminal; " + to_a_file},
      {{false, false, 0, 0, "xterm"},
       "bpmdelay: standard input and standard output are not a terminal"},
      {{true, false, 0, 0, "dumb"}, "bpmdelay: standard output is not a terminal; " + to_a_file},
      {{true, true, 79, 25, "xterm"},
       "bpmdelay: the terminal has 79 columns and 25 rows; at least 80 columns and 24 rows are "
       "needed"},
      {{true, true, 80, 23, "xterm"},
       "bpmdelay: the terminal has 80 columns and 23 rows; at least 80 columns and 24 rows are "
       "needed"},
      {{true, true, 0, 0, "xterm"},
       "bpmdelay: the terminal does not report its size; at least 80 columns and 24 rows are "
       "needed"},
      {{true, true, 70, 20, "dumb"},
       "bpmdelay: TERM is dumb; the screen needs cursor movement and colours (name a terminal "
       "type, as in TERM=xterm bpmdelay)"},
  };
  for (const auto& c : cases) EXPECT_EQ(terminal_refusal(c.facts), c.refusal);
}

// Both streams are terminals of 80 by 25 here, so the type alone decides. An unset type and an
// empty one are both refused, each with its own wording.
TEST(TerminalRefusal, ATerminalTypeWithoutCursorMovementAndColoursIsRefused) {
  const std::string_view needs =
      "; the screen needs cursor movement and colours (name a terminal type, as in TERM=xterm "
      "bpmdelay)";
  const struct {
    std::optional<std::string_view> type;
    std::optional<std::string> refusal;
  } cases[] = {
      {std::nullopt, "TERM is not set"},
      {"", "TERM is empty"},
      {"dumb", "TERM is dumb"},  // an editor's shell buffer
      {"emacs", "TERM is emacs"},
      {"unknown", "TERM is unknown"},
      {"xterm", std::nullopt},
      {"xterm-256color", std::nullopt},
      {"linux", std::nullopt},
      {"screen", std::nullopt},
      {"screen.xterm-256color", std::nullopt},
      {"tmux-256color", std::nullopt},
      {"vt100", std::nullopt},        // today an emulator, which shows colours
      {"eterm-color", std::nullopt},  // an editor's terminal emulator
      {"dumber", std::nullopt},       // only the exact names
      {"DUMB", std::nullopt},
  };
  for (const auto& c : cases) {
    const TerminalFacts facts{true, true, 80, 25, c.type};
    // The table holds only the part that differs; "TERM is dumb" becomes the full message with the
    // program's name before it and the needs after it.
    const std::optional<std::string> want =
        c.refusal ? std::optional("bpmdelay: " + *c.refusal + std::string(needs)) : std::nullopt;
    EXPECT_EQ(terminal_refusal(facts), want) << c.type.value_or("(not set)");
  }
}

// With ISIG off, Ctrl+C arrives as a byte instead of raising a signal, while BRKINT stays on so
// that a break condition on the line still interrupts.
TEST(RawSettings, KeysArriveAsTypedAndBreakStillSignals) {
  termios found{};
  // Flags that must go are set together with flags that must stay, so the exact comparison below
  // catches a mistake either way. ICRNL would turn Enter's CR into LF, IXON would swallow Ctrl+S
  // and Ctrl+Q, and ISTRIP would cut the eighth bit off UTF-8 bytes.
  found.c_iflag = BRKINT | ICRNL | IXON | IXOFF | ISTRIP | INLCR | IGNCR | IUTF8;
  found.c_oflag = OPOST | ONLCR;
  found.c_lflag = ECHO | ECHOE | ECHONL | ICANON | ISIG | IEXTEN;
  found.c_cflag = CS8 | CREAD;
  const termios raw = raw_settings(found);
  EXPECT_EQ(raw.c_iflag, tcflag_t{BRKINT | IUTF8});
  EXPECT_EQ(raw.c_oflag, found.c_oflag);
  EXPECT_EQ(raw.c_cflag, found.c_cflag);
  EXPECT_EQ(raw.c_lflag & (ECHO | ECHONL | ICANON | ISIG | IEXTEN), 0u);
  // A read returns as soon as one byte is there, with no timer. The settings started zeroed, so
  // this 1 has to come from raw_settings.
  EXPECT_EQ(raw.c_cc[VMIN], 1);
  EXPECT_EQ(raw.c_cc[VTIME], 0);
}

// The arguments stand in order of precedence. A "C" in the first hides a UTF-8 name in the third,
// but an empty string counts as not set and passes the decision on. Both spellings, "UTF-8" and
// "utf8", are accepted, also with a modifier such as "@euro" behind them.
TEST(LocaleCharacterSet, TheFirstVariableSetDecides) {
  EXPECT_TRUE(locale_is_utf8(nullptr, nullptr, "C.UTF-8"));
  EXPECT_TRUE(locale_is_utf8(nullptr, nullptr, "en_GB.utf8"));
  EXPECT_TRUE(locale_is_utf8("de_DE.UTF-8@euro", nullptr, nullptr));
  EXPECT_FALSE(locale_is_utf8("C", nullptr, "en_GB.UTF-8"));
  EXPECT_TRUE(locale_is_utf8("", "en_US.UTF-8", "C"));
  EXPECT_FALSE(locale_is_utf8(nullptr, nullptr, nullptr));
  EXPECT_FALSE(locale_is_utf8(nullptr, nullptr, "en_GB.ISO-8859-1"));
  EXPECT_FALSE(locale_is_utf8(nullptr, nullptr, "POSIX"));
}

}  // namespace
}  // namespace bpm
