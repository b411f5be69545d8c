// The command line and the pipe mode in memory: help, version, usage
// errors, the tempos and their messages.
#include "tests/tempos/command_line_run.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "request/help_text.hpp"

#include "numbers/arithmetic.hpp"
#include "numbers/engine_choice.hpp"
#include "numbers/number_format.hpp"
#include "numbers/number_reading.hpp"
#include "tests/io/memory_streams.hpp"
#include "tests/numbers/engine_interface.hpp"
#include "tests/tempos/result_headings.hpp"

namespace bpm {
namespace {

using test::run_command_line;

using test::headings;

// Nothing in this test program installs a platform: the command line must
// get by without a display or a keyboard.

struct Outcome {
  std::optional<int> status;
  std::string out;
  std::string err;
};

/// Runs the command line as the program named bpmdelay with these arguments.
Outcome run(const std::vector<std::string>& arguments, bool stdin_is_terminal = true,
            const std::string& input = "", const std::vector<std::string>& environment = {}) {
  std::vector<std::string> words = {"bpmdelay"};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  test::MemorySource in(input);
  test::MemorySink out;
  test::MemorySink err;
  Outcome outcome;
  outcome.status = run_command_line({argv, stdin_is_terminal, in, out, err, false, environment});
  outcome.out = out.text;
  outcome.err = err.text;
  return outcome;
}

Outcome with_arguments(const std::vector<std::string>& arguments) {
  return run(arguments);
}

Outcome from_pipe(const std::string& input) {
  return run({}, false, input);
}

std::string block(const std::string& heading, const std::vector<std::string>& delays) {
  static const char* const kLabels[] = {
      "ms delay time per 1/4 note",  "ms delay time per 1/8 note",  "ms delay time per 1/16 note",
      "ms delay time per 1/32 note", "ms delay time per 1/64 note",
  };
  std::string text = heading + " BPM\n";
  for (std::size_t i = 0; i < delays.size(); ++i) {
    text += " " + delays[i] + " " + kLabels[i] + "\n";
  }
  return text;
}

std::string rejected(const std::string& argument) {
  return "bpmdelay: " + argument + ": Error: BPM must be between 1 and 32764\n";
}

struct TempoCase {
  const char* argument;
  std::string out;
};

void expect_answered(const TempoCase& tempo) {
  SCOPED_TRACE(tempo.argument);
  const Outcome outcome = with_arguments({tempo.argument});
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.out, tempo.out);
  EXPECT_EQ(outcome.err, "");
}

TEST(CommandLineTempos, AcceptedTemposPrintTheirFiveLinesUnderAHeading) {
  const TempoCase cases[] = {
      {"120", block("120", {"500", "250", "125", "62", "31"})},
      {"64", block("64", {"937", "469", "234", "117", "59"})},
      {"1", block("1", {"60000", "30000", "15000", "7500", "3750"})},
      {"32764", block("32764", {"2", "1", "0", "0", "0"})},
      {"1e2", block("100", {"600", "300", "150", "75", "38"})},
      {"2.5D1", block("25", {"2400", "1200", "600", "300", "150"})},
      // Decided on the stored single, not on the digits: 0.99999999 is 1.
      {"0.99999999", block("1", {"60000", "30000", "15000", "7500", "3750"})},
      {"  120 ", block("120", {"500", "250", "125", "62", "31"})},
  };
  for (const TempoCase& tempo : cases) expect_answered(tempo);
}

TEST(CommandLineTempos, AFractionalTempoShowsItsFractionInTheHeading) {
  expect_answered({"100.5", block("100.5", {"597", "299", "149", "75", "37"})});
}

TEST(CommandLineTempos, ARadixTempoIsReadAsAtThePrompt) {
  expect_answered({"&H78", block("120", {"500", "250", "125", "62", "31"})});
  expect_answered({"&B101", block("5", {"12000", "6000", "3000", "1500", "750"})});
}

TEST(CommandLineTempos, RejectedTemposAreReportedOnStandardErrorWithStatusOne) {
  // The empty tempo says so instead (below).
  const char* const arguments[] = {"0",     "32764.5", "-5",         "1E39",      "1E5000",
                                   "1E-50", "&H10000", "&H",         "+",         ".",
                                   "1e-5",  "-0",      "0.99999994", "32764.0039"};
  for (const char* argument : arguments) {
    SCOPED_TRACE(argument);
    const Outcome outcome = with_arguments({argument});
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.err, rejected(argument));
  }
}

TEST(CommandLineTempos, ARejectedTempoDoesNotStopTheOthers) {
  const Outcome outcome = with_arguments({"120", "0", "60"});
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(outcome.out, block("120", {"500", "250", "125", "62", "31"}) + "\n" +
                             block("60", {"1000", "500", "250", "125", "62"}));
  EXPECT_EQ(outcome.err, rejected("0"));
}

TEST(CommandLineTempos, ATempoTooLargeForASingleLeavesNothingPending) {
  const Outcome outcome = with_arguments({"1E39", "120"});
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(outcome.err, rejected("1E39"));
  EXPECT_EQ(outcome.out, block("120", {"500", "250", "125", "62", "31"}));
}

TEST(CommandLineTempos, ATempoLongerThanTheLineEditorTakesIsRejected) {
  // The line editor would keep 255 bytes: 254 zeros and the "1" of "120".
  // Cutting the tempo off would answer 1 BPM; it is refused instead.
  const Outcome longer = with_arguments({std::string(254, '0') + "120", "60"});
  EXPECT_EQ(longer.status, 1);
  EXPECT_EQ(longer.out, block("60", {"1000", "500", "250", "125", "62"}));
  EXPECT_EQ(longer.err,
            "bpmdelay: " + std::string(64, '0') + "...: the tempo is longer than 255 characters\n");
  // 255 bytes are still a tempo.
  const Outcome longest = with_arguments({std::string(252, '0') + "120"});
  EXPECT_EQ(longest.status, 0);
  EXPECT_EQ(longest.out, block("120", {"500", "250", "125", "62", "31"}));
}

TEST(CommandLineTempos, ControlBytesOfARejectedTempoDoNotReachTheTerminal) {
  const Outcome outcome = with_arguments({"\x1b[2J\x07", "1\x1b[2J"});
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(outcome.err,
            "bpmdelay: \\x1b[2J\\x07: not a number\n"
            "bpmdelay: 1\\x1b[2J: only '1' is a number, '\\x1b[2J' is not\n");
}

struct WholeNumberCase {
  std::string text;
  /// What the message says after "bpmdelay: " for the text as an argument,
  /// or nothing when it is answered.
  std::string as_argument;
  /// The same after "bpmdelay: line 2: " for the text as the second line of
  /// the input, or nothing when it is answered or skipped.
  std::string as_line;
  /// The heading of its answer when it is answered.
  std::string answered = "";
};

TEST(CommandLineTempos, ATempoIsTakenOnlyWhenItsTextIsWhollyOneNumber) {
  const WholeNumberCase cases[] = {
      {"120,5", "120,5: only '120' is a number, ',5' is not (the decimal point is '.')",
       "120,5: only '120' is a number, ',5' is not (the decimal point is '.')"},
      {"1O0", "1O0: only '1' is a number, 'O0' is not", "1O0: only '1' is a number, 'O0' is not"},
      {"12abc", "12abc: only '12' is a number, 'abc' is not",
       "12abc: only '12' is a number, 'abc' is not"},
      {"120 x", "120 x: only '120' is a number, 'x' is not",
       "120 x: only '120' is a number, 'x' is not"},
      {"120#", "120#: only '120' is a number, '#' is not",
       "120#: only '120' is a number, '#' is not"},
      {"1.2.3", "1.2.3: only '1.2' is a number, '.3' is not",
       "1.2.3: only '1.2' is a number, '.3' is not"},
      {"&H1G", "&H1G: only '&H1' is a number, 'G' is not",
       "&H1G: only '&H1' is a number, 'G' is not"},
      {"abc", "abc: not a number", "abc: not a number"},
      {"-&H1", "-&H1: not a number", "-&H1: not a number"},
      {"1\xe2\x80\x8b", "1\\u{200b}: only '1' is a number, '\\u{200b}' is not",
       "1\\u{200b}: only '1' is a number, '\\u{200b}' is not"},
      // A setlist's comments and blank lines hold no tempo; as arguments
      // they are tempos all the same.
      {"# 120", "# 120: not a number", ""},
      {" \t# 120", " \\x09# 120: not a number", ""},
      {"", "the tempo is empty", ""},
      {" \t", "the tempo is empty", ""},
      // An &-number too large for its 16 bits is one number, out of range;
      // one whose digits are letters is a number too.
      {"&HFFFFFF", "&HFFFFFF: Error: BPM must be between 1 and 32764",
       "&HFFFFFF: Error: BPM must be between 1 and 32764"},
      {"&17777777", "&17777777: Error: BPM must be between 1 and 32764",
       "&17777777: Error: BPM must be between 1 and 32764"},
      {"&HFFFFFG", "&HFFFFFG: only '&HFFFFF' is a number, 'G' is not",
       "&HFFFFFG: only '&HFFFFF' is a number, 'G' is not"},
      {"&HFFG", "&HFFG: only '&HFF' is a number, 'G' is not",
       "&HFFG: only '&HFF' is a number, 'G' is not"},
      {"&HG", "&HG: not a number", "&HG: not a number"},
      // Blanks around the number, and every form of a number, are taken.
      {" \t120 \t", "", "", "120"},
      {"1e", "", "", "1"},
      {"+1E2", "", "", "100"},
      {"&h78", "", "", "120"},
  };
  for (const WholeNumberCase& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.text));
    const std::vector<std::string> utf8 = {"LANG=C.UTF-8"};
    const Outcome argument = run({c.text}, true, "", utf8);
    EXPECT_EQ(argument.status, c.as_argument.empty() ? 0 : 1);
    EXPECT_EQ(argument.err, c.as_argument.empty() ? "" : "bpmdelay: " + c.as_argument + "\n");
    EXPECT_EQ(headings(argument.out),
              c.answered.empty() ? std::vector<std::string>{} : std::vector{c.answered});

    const Outcome line = run({}, false, "60\n" + c.text + "\n", utf8);
    EXPECT_EQ(line.status, c.as_line.empty() ? 0 : 1);
    EXPECT_EQ(line.err, c.as_line.empty() ? "" : "bpmdelay: line 2: " + c.as_line + "\n");
    std::vector<std::string> answered = {"60"};
    if (!c.answered.empty()) answered.push_back(c.answered);
    EXPECT_EQ(headings(line.out), answered);
  }
}

TEST(CommandLinePipe, ASetlistHasCommentsBlankLinesAndAByteOrderMark) {
  const Outcome outcome =
      from_pipe("\xef\xbb\xbf# Saturday\r\n\r\n120\r\n  # slow one\r\n64,5\r\n\t\r\n90\r\n");
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(headings(outcome.out), (std::vector<std::string>{"120", "90"}));
  // Lines are counted as an editor counts them, the skipped ones included.
  EXPECT_EQ(outcome.err,
            "bpmdelay: line 5: 64,5: only '64' is a number, ',5' is not (the decimal point is "
            "'.')\n");
  // A blank line or a comment longer than a line is kept is skipped too,
  // however many blanks come before its #, after a byte order mark as
  // without one; a tempo after 1021 blanks is too long.
  const std::string long_blank(1021, ' ');
  const std::string mark = "\xef\xbb\xbf";
  const Outcome long_lines =
      from_pipe(long_blank + "\n#" + std::string(5000, 'x') + "\n" + long_blank + "9\n" +
                long_blank + "# after the kept bytes\n" + mark + std::string(1018, ' ') +
                "# shifted by the mark\n" + mark + long_blank + "\n90\n");
  EXPECT_EQ(long_lines.status, 1);
  EXPECT_EQ(headings(long_lines.out), std::vector<std::string>{"90"});
  EXPECT_EQ(long_lines.err, "bpmdelay: line 3: " + std::string(64, ' ') +
                                "...: the tempo is longer than 255 characters\n");
  // A byte order mark before the first tempo, and at the start of any line,
  // as where two files were joined with cat.
  const Outcome first = from_pipe(
      "\xef\xbb\xbf"
      "120\n\xef\xbb\xbf"
      "90\n");
  EXPECT_EQ(first.status, 0);
  EXPECT_EQ(first.err, "");
  EXPECT_EQ(headings(first.out), (std::vector<std::string>{"120", "90"}));
  // An argument is no setlist line: the mark is text that is no number.
  EXPECT_EQ(run({"\xef\xbb\xbf"
                 "120"},
                true, "", {"LANG=C.UTF-8"})
                .err,
            "bpmdelay: \\u{feff}120: not a number\n");
}

TEST(CommandLinePipe, AReadErrorIsReportedAndTheTemposAfterItAnswered) {
  // As cat a - b goes on after a failed read of -, the status tells of it.
  std::string program = "bpmdelay", dash = "-", tempo = "60";
  const std::vector<char*> argv = {program.data(), dash.data(), tempo.data()};
  test::MemorySource in("120\n90", 4);
  in.error = 21;  // EISDIR
  test::MemorySink out, err;
  EXPECT_EQ(run_command_line({argv, false, in, out, err, true, {}}), 1);
  EXPECT_EQ(out.text, block("120", {"500", "250", "125", "62", "31"}) +
                          "bpmdelay: cannot read standard input: Is a directory\n\n" +
                          block("60", {"1000", "500", "250", "125", "62"}));
}

TEST(CommandLineTempos, TheLongestTempoIs255Characters) {
  // In a UTF-8 locale a letter of two bytes is one character; the text is
  // then rejected for what it is, not for its length.
  std::string letters;
  for (int i = 0; i < 128; ++i) letters += "\xc3\xa9";
  const std::vector<std::string> utf8 = {"LANG=C.UTF-8"};
  for (const bool pipe : {false, true}) {
    SCOPED_TRACE(pipe ? "a line" : "an argument");
    const auto given = [&](const std::string& text, const std::vector<std::string>& environment) {
      return pipe ? run({}, false, text + "\n", environment) : run({text}, true, "", environment);
    };
    const std::string line = pipe ? "line 1: " : "";
    const std::string shown_start = "bpmdelay: " + line + std::string(letters, 0, 128) + "...: ";
    EXPECT_EQ(given(letters, utf8).err, shown_start + "not a number\n");
    EXPECT_EQ(given(letters + letters, utf8).err,
              shown_start + "the tempo is longer than 255 characters\n");
    // Outside a UTF-8 locale every byte is a character.
    EXPECT_NE(given(letters, {}).err.find(": the tempo is longer than 255 characters\n"),
              std::string::npos);
  }
}

TEST(CommandLinePipe, LinesAreCountedAcrossEveryDash) {
  // The first "-" reads to the end of the input; the second finds it ended.
  const Outcome outcome = run({"-", "0", "-"}, false, "120\n1O0\n");
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(outcome.err,
            "bpmdelay: line 2: 1O0: only '1' is a number, 'O0' is not\n" + rejected("0"));
}

TEST(CommandLineTempos, TheSetting87SelectsTheEngineAndChangesNoNumber) {
  const std::string expected = block("64", {"937", "469", "234", "117", "59"});
  for (const char* setting : {"87=N", "87=Y", "87=yes", "PATH=/bin"}) {
    SCOPED_TRACE(setting);
    const Outcome outcome = run({"64"}, true, "", {setting});
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.out, expected);
    const bool emulated = std::string_view(setting) == "87=N" || native_engine() == nullptr;
    EXPECT_EQ(engine_of({setting}), emulated ? EngineKind::emulation : EngineKind::x87);
  }
}

TEST(CommandLinePipe, EachLineIsOneTempo) {
  const Outcome outcome = from_pipe("120\n64\r\n1");
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.out, block("120", {"500", "250", "125", "62", "31"}) + "\n" +
                             block("64", {"937", "469", "234", "117", "59"}) + "\n" +
                             block("1", {"60000", "30000", "15000", "7500", "3750"}));
  EXPECT_EQ(outcome.err, "");
}

TEST(CommandLinePipe, RejectedLinesAreReportedWithTheirNumbersAndTheRestAnswered) {
  // The carriage return of a line is not part of the tempo nor of the report;
  // an empty line holds no tempo.
  const Outcome outcome = from_pipe("0\r\n60\n\n32765\n");
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(outcome.out, block("60", {"1000", "500", "250", "125", "62"}));
  EXPECT_EQ(outcome.err,
            "bpmdelay: line 1: 0: Error: BPM must be between 1 and 32764\n"
            "bpmdelay: line 4: 32765: Error: BPM must be between 1 and 32764\n");
}

TEST(CommandLinePipe, AnEmptyInputGivesNoOutputAndStatusZero) {
  const Outcome outcome = from_pipe("");
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.out, "");
  EXPECT_EQ(outcome.err, "");
}

TEST(CommandLinePipe, ArgumentsWinOverStandardInput) {
  const Outcome outcome = run({"60"}, false, "120\n");
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.out, block("60", {"1000", "500", "250", "125", "62"}));
}

TEST(CommandLineDispatch, NoArgumentsOnATerminalRunTheScreen) {
  const Outcome outcome = run({});
  EXPECT_EQ(outcome.status, std::nullopt);
  EXPECT_EQ(outcome.out, "");
  EXPECT_EQ(outcome.err, "");
}

TEST(CommandLineOptions, HelpAndVersionWriteToStandardOutput) {
  for (const auto& [options, text] : {std::pair{std::vector<std::string>{"--help"}, help_text()},
                                      {{"-h"}, brief_help_text()},
                                      {{"-h", "--help"}, help_text()}}) {
    SCOPED_TRACE(options.front());
    std::vector<std::string> arguments = {"120"};
    arguments.insert(arguments.end(), options.begin(), options.end());
    const Outcome outcome = with_arguments(arguments);
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.out, text);
    EXPECT_EQ(outcome.err, "");
  }
  for (const char* option : {"--version", "-V"}) {
    SCOPED_TRACE(option);
    const Outcome version = with_arguments({option});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "bpmdelay " BPMDELAY_VERSION "\n");
    EXPECT_EQ(version.err, "");
  }
}

/// How many lines the text has; each within 79 columns.
std::size_t fitted_lines(std::string_view text) {
  std::size_t lines = 0;
  for (std::size_t start = 0; start < text.size(); ++lines) {
    const std::size_t end = text.find('\n', start);
    EXPECT_LE(end - start, 79u) << text.substr(start, end - start);
    start = end + 1;
  }
  return lines;
}

TEST(CommandLineOptions, TheHelpNamesWhatAUserNeeds) {
  // The form's environment settings are the man page's; both texts say how
  // to leave the form and where the rest is.
  const std::string_view help = help_text();
  EXPECT_TRUE(help.starts_with("Usage: bpmdelay [TEMPO...]\n"));
  for (const char* topic :
       {"--version", "Esc", "Backspace", "SIGINT", "Ctrl+C", "stty intr", "Exit status", "120 BPM",
        "empty line", "-V, --version", "wholly one number", "\"line N: \"", "Ctrl+D ends",
        "4 significant digits", "A usage error anywhere", "after \"--\"", "man bpmdelay"}) {
    EXPECT_NE(help.find(topic), std::string_view::npos) << topic;
  }
  for (const char* setting : {"CGASNOWCHK", "HERC", "101KEY"}) {
    EXPECT_EQ(help.find(setting), std::string_view::npos) << setting;
  }
  fitted_lines(help);
  const std::string_view brief = brief_help_text();
  EXPECT_LE(fitted_lines(brief), 25u);
  for (const char* topic :
       {"Usage: bpmdelay [TEMPO...]\n", "--notes", "--format", "--tap", "Ctrl+C", "More (Y/n)?",
        "--help", "man bpmdelay has the rest", "375ms", "--sample-rate", "--meter"}) {
    EXPECT_NE(brief.find(topic), std::string_view::npos) << topic;
  }
}

TEST(CommandLineOptions, AnUnknownOptionIsAUsageErrorAndNothingIsAnswered) {
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"--bogus"}, {"120", "--bogus"}, {"--bogus", "--help"}, {"-x"}}) {
    SCOPED_TRACE(arguments.front());
    const Outcome outcome = with_arguments(arguments);
    EXPECT_EQ(outcome.status, 2);
    EXPECT_EQ(outcome.out, "");
    ASSERT_FALSE(outcome.err.empty());
    EXPECT_EQ(outcome.err.find('\n'), outcome.err.size() - 1) << "one line";
    EXPECT_NE(outcome.err.find("unknown option"), std::string::npos);
  }
  EXPECT_NE(with_arguments({"--bogus"}).err.find("'--bogus'"), std::string::npos);
}

TEST(CommandLineOptions, AFailedWriteIsNoSuccess) {
  for (const char* argument : {"120", "--help", "--version"}) {
    SCOPED_TRACE(argument);
    std::string program = "bpmdelay";
    std::string word = argument;
    const std::vector<char*> argv = {program.data(), word.data()};
    test::MemorySource in("");
    test::MemorySink broken;
    broken.broken = true;
    test::MemorySink err;
    EXPECT_EQ(run_command_line({argv, true, in, broken, err, false, {}}), 1);
    EXPECT_NE(err.text.find("cannot write"), std::string::npos);
  }
}

}  // namespace
}  // namespace bpm
