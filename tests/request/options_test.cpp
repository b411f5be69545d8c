// The options of the command line: a bad one refuses the whole command line
// with one line that names it, and the good ones mean what they say.
#include "request/options.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "delays/note_values.hpp"
#include "tests/io/memory_streams.hpp"
#include "tests/tempos/command_line_run.hpp"
#include "tests/tempos/result_headings.hpp"

namespace bpm {
namespace {

using test::run_command_line;

using test::headings;

/// Pointers to the words, as main receives them.
std::vector<char*> argv_of(std::vector<std::string>& words) {
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  return argv;
}

/// Reads the words; the request's tempos refer to them, as to main's
/// arguments, so the words must outlive it.
CommandLineRequest read(std::vector<std::string>& arguments) {
  const std::vector<char*> argv = argv_of(arguments);
  return read_command_line(argv, true);
}

struct Outcome {
  std::optional<int> status;
  std::string out;
  std::string err;
};

/// Runs the command line with a pipe on standard input and a UTF-8 locale.
Outcome run_with_input(std::vector<std::string> arguments, const std::string& input) {
  arguments.insert(arguments.begin(), "bpmdelay");
  const std::vector<char*> argv = argv_of(arguments);
  test::MemorySource in(input);
  test::MemorySink out;
  test::MemorySink err;
  const std::optional<int> status =
      run_command_line({argv, false, in, out, err, false, {"LANG=C.UTF-8"}});
  return {status, out.text, err.text};
}

struct UsageErrorCase {
  std::vector<std::string> arguments;
  /// What the message must say to name the bad item.
  std::string named;
};

// Each line is run after a tempo, which must not be answered.
const UsageErrorCase kUsageErrors[] = {
    {{"--notes=0/4"}, "note value '0/4' in --notes"},
    {{"--notes=1/0"}, "note value '1/0' in --notes"},
    {{"--notes=1/1025"}, "note value '1/1025' in --notes"},
    {{"--notes=1025/1"}, "note value '1025/1' in --notes"},
    {{"--notes=1/4x"}, "note value '1/4x' in --notes"},
    {{"--notes=a/b"}, "note value 'a/b' in --notes"},
    {{"--notes=1/4,,1/8"}, "note value '' in --notes"},
    {{"--notes=1/4,"}, "note value '' in --notes"},
    {{"--notes="}, "note value '' in --notes"},
    {{"--notes=1/4 "}, "note value '1/4 ' in --notes"},
    {{"--notes=1/4, "}, "note value ' ' in --notes"},
    {{"--notes=all, alls"}, "note value ' alls' in --notes"},
    {{"--notes=-1/4"}, "note value '-1/4' in --notes"},
    {{"--notes=+1/4"}, "note value '+1/4' in --notes"},
    {{"--notes=1/4dd"}, "note value '1/4dd' in --notes"},
    {{"--notes=1//4"}, "note value '1//4' in --notes"},
    {{"--notes=1/8,1/4td"}, "note value '1/4td' in --notes"},
    {{"--notes"}, "option '--notes' needs a value"},
    {{"--no"}, "option '--notes' needs a value"},
    {{"-n"}, "option '-n' needs a value"},
    {{"--notes", "120"}, "note value '120' in --notes"},
    {{"-p", "-5"}, "'-5' for --places"},
    {{"-n", "--"}, "note value '--' in --notes"},
    {{"--notes=1/4Q"}, "note value '1/4Q' in --notes"},
    {{"--places=3"}, "'3' for --places"},
    {{"--places=-1"}, "'-1' for --places"},
    {{"--places=x"}, "'x' for --places"},
    {{"--places"}, "option '--places' needs a value"},
    {{"-f", "xml"}, "'xml' for --format"},
    {{"--format=xml"}, "'xml' for --format"},
    {{"--format=CSV"}, "'CSV' for --format"},
    {{"--sample-rate=7999"}, "invalid rate '7999' in --sample-rate: it takes"},
    {{"--beat=form"}, "'form' for --beat: it takes"},
    {{"--meter=6"}, "'6' for --meter: it takes"},
    {{"--swing=49"}, "'49' for --swing: it takes"},
    {{"--send-clock", "--beat=1/4d"}, "--send-clock goes without --beat"},
    {{"--send-clock", "--sample-rate=48k"}, "--sample-rate goes without --send-clock TEMPO"},
    {{"--window=0"}, "'0' for --window"},
    {{"--window=65"}, "'65' for --window"},
    {{"--reset=0"}, "'0' for --reset"},
    {{"--reset=-1"}, "'-1' for --reset"},
    {{"--reset=abc"}, "'abc' for --reset"},
    {{"--tempo-places=4"}, "'4' for --tempo-places"},
    {{"--window=4"}, "--window goes with --tap"},
    {{"--no-light"}, "--no-light goes with --tap, --tap-from, --send-clock and --follow-clock"},
    // The tap mode's window is --window; --samples, and what shortened it,
    // say so.
    {{"--tap", "--samples=4"}, "'--samples': the tap mode's window of beats is --window=N"},
    {{"--tap", "--samples"}, "'--samples': the tap mode's window of beats is --window=N"},
    {{"--tap", "--sa=4"}, "'--samples': the tap mode's window of beats is --window=N"},
    // The option out of place is named, and --tempo-places, which has its
    // place elsewhere too, with every place it has.
    {{"--reset=1.5", "--tempo-places=2"}, "--reset goes with --tap"},
    {{"--send-clock", "--tempo-places=2"},
     "--tempo-places goes with --tap, --tap-from, --follow-clock and the tempos of a delay time"},
    {{"--follow-clock"}, "--follow-clock takes no tempos"},
    {{"--follow-clock", "--tap"}, "--follow-clock goes without --tap and --send-clock"},
    {{"--follow-clock=14:0", "--send-clock"}, "--follow-clock goes without --tap"},
    {{"--send-clock", "60"}, "--send-clock takes one tempo"},
    {{"--tap"}, "--tap takes no tempos"},
    {{"--send-clock=20:0", "-"}, "--send-clock takes one tempo"},
    {{"--send-clock", "--tap"}, "--tap takes no tempos"},
    {{"--send-clock", "--window=4"}, "--window goes with --tap"},
    {{"--list-ports=x"}, "option '--list-ports' takes no value"},
    {{"--list-ports"}, "--list-ports takes no tempos"},
    {{"--list-ports", "--hz"}, "--list-ports goes with no option but --format, not --hz"},
    {{"--tap", "--list-ports"}, "not --tap"},
    {{"--list-ports", "-h"}, "not -h"},
    {{"--send-clock=", "--tap"}, "option '--send-clock=' needs a port after the ="},
    {{"--se="}, "option '--send-clock=' needs a port"},
    {{"--follow-clock="}, "option '--follow-clock=' needs a port"},
    {{"--tap-from="}, "option '--tap-from=' needs a port"},
    {{"--tap-from"}, "option '--tap-from' needs a value"},
    {{"--tap-from=14:0"}, "--tap-from takes no tempos"},
    {{"--follow-clock", "--tap-from=14:0"}, "--follow-clock goes without --tap-from"},
    {{"--bogus"}, "unknown option '--bogus'"},
    {{"--help=x"}, "option '--help' takes no value"},
    {{"--hz=1"}, "option '--hz' takes no value"},
    {{"--re"}, "ambiguous option '--re': it could be --reverb, --reset"},
    {{"-x"}, "unknown option '-x'"},
    {{"-tx"}, "unknown option '-x'"},
    {{"-t5"}, "unknown option '-5'"},
    {{"--5"}, "unknown option '--5'"},
    // A usage error anywhere wins over --help and --version.
    {{"--help", "--tap", "60"}, "--tap takes no tempos"},
    {{"--help", "--places=9"}, "'9' for --places"},
    {{"-h", "--window=4"}, "--window goes with --tap"},
    {{"--version", "-x"}, "unknown option '-x'"},
    {{"-Vh", "--frobnicate"}, "unknown option '--frobnicate'"},
    {{"-hx"}, "unknown option '-x'"},
    // The first bad item is the one named.
    {{"--places=3", "--format=xml"}, "'3' for --places"},
    // User text never reaches the terminal raw: controls, C1 controls in
    // UTF-8 and bytes that are no UTF-8 are shown as escapes.
    {{"--format=\x1b[31m"}, "'\\x1b[31m' for --format"},
    {{"--notes=1/4\x07"}, "note value '1/4\\x07' in --notes"},
    {{"--notes=1/4\n1/8"}, "note value '1/4\\x0a1/8' in --notes"},
    {{"--format=csv\r"}, "'csv\\x0d' for --format"},
    {{"--bo\x1b]0;x\x07gus"}, "unknown option '--bo\\x1b]0;x\\x07gus'"},
    {{"--format=\xc2\x9b"}, "'\\u{9b}' for --format"},
    {{"--places=\xff"}, "'\\xff' for --places"},
};

/// Printable ASCII and one line end at the very end; a usage error's line
/// ends with the same hint, which it gives once.
bool one_safe_line(const std::string& text) {
  constexpr std::string_view kHint = " (try 'bpmdelay --help')\n";
  if (!text.ends_with(kHint) || text.find("(try") != text.size() - kHint.size() + 1) return false;
  if (text.empty() || text.back() != '\n') return false;
  for (std::size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] < 0x20 || text[i] > 0x7e) return false;
  }
  return true;
}

TEST(UsageErrors, EachRefusesTheCommandLineWithOneLineNamingTheBadItemAndTheHint) {
  for (const UsageErrorCase& bad : kUsageErrors) {
    SCOPED_TRACE(testing::PrintToString(bad.arguments));
    std::vector<std::string> arguments = {"120"};
    arguments.insert(arguments.end(), bad.arguments.begin(), bad.arguments.end());
    const Outcome outcome = run_with_input(arguments, "60\n");
    EXPECT_EQ(outcome.status, 2);
    EXPECT_EQ(outcome.out, "");
    EXPECT_TRUE(outcome.err.starts_with("bpmdelay: ")) << outcome.err;
    EXPECT_TRUE(one_safe_line(outcome.err)) << testing::PrintToString(outcome.err);
    EXPECT_NE(outcome.err.find(bad.named), std::string::npos) << outcome.err;
  }
}

TEST(UsageErrors, ALongBadValueIsCutOffInItsMessage) {
  const Outcome outcome = run_with_input({"--format=" + std::string(1000, 'x')}, "");
  EXPECT_EQ(outcome.status, 2);
  EXPECT_NE(outcome.err.find("'" + std::string(64, 'x') + "...'"), std::string::npos)
      << outcome.err;
  EXPECT_TRUE(one_safe_line(outcome.err));
}

/// What a mode is called in the summary of a request.
const char* mode_name(CommandLineRequest::Mode mode) {
  using Mode = CommandLineRequest::Mode;
  switch (mode) {
    case Mode::tap:
      return "tap";
    case Mode::send_clock:
    case Mode::follow_clock:
    case Mode::list_ports:
      return "clock";
    case Mode::help:
      return "help";
    case Mode::version:
      return "version";
    case Mode::usage_error:
      return "usage error";
    default:
      return "answers";
  }
}

/// What a request asks for, in a line that a table can hold.
std::string summary(const CommandLineRequest& request) {
  std::string text = mode_name(request.mode);
  if (request.mode == CommandLineRequest::Mode::usage_error) return text;
  const ResultOptions& answers = request.results;
  if (answers.notes != form_notes()) {
    text += " notes=";
    for (const NoteValue& note : answers.notes) {
      text += note_name(note);
      text += note.kind == NoteKind::dotted ? "d" : note.kind == NoteKind::triplet ? "t" : "";
      text += ',';
    }
    text.pop_back();
  }
  if (answers.places != 0) text += " places=" + std::to_string(answers.places);
  if (answers.hz) text += " hz";
  if (answers.reverb) text += " reverb";
  if (answers.format != OutputFormat::text)
    text += answers.format == OutputFormat::csv ? " csv" : " json";
  const TapOptions tap_defaults;
  if (request.tap.window != tap_defaults.window)
    text += " window=" + std::to_string(request.tap.window);
  if (request.tap.beat_light != tap_defaults.beat_light) text += " no-light";
  if (request.tap.reset_seconds != tap_defaults.reset_seconds)
    text += " reset=" + std::to_string(request.tap.reset_seconds).substr(0, 3);
  if (request.tap.tempo_places != tap_defaults.tempo_places)
    text += " tempo-places=" + std::to_string(request.tap.tempo_places);
  for (const TempoOperand& operand : request.operands)
    text += operand.standard_input ? " [stdin]" : " [" + std::string(operand.text) + "]";
  return text;
}

struct CommandLineCase {
  std::vector<std::string> arguments;
  std::string request;
};

TEST(CommandLines, OptionsAreReadAsGetoptLongReadsThem) {
  const CommandLineCase cases[] = {
      // A value in the same word or in the next one, long or short.
      {{"--notes=1/8", "120"}, "answers notes=1/8 [120]"},
      {{"--notes", "1/8", "120"}, "answers notes=1/8 [120]"},
      {{"-n", "1/8", "120"}, "answers notes=1/8 [120]"},
      {{"-n1/8", "120"}, "answers notes=1/8 [120]"},
      {{"--no", "1/8", "120"}, "answers notes=1/8 [120]"},
      {{"--places", "2", "-p1", "90"}, "answers places=1 [90]"},
      {{"-p", "2", "--places=0"}, "answers"},
      {{"--format", "csv", "-f", "json", "-fcsv"}, "answers csv"},
      {{"--fo", "json", "--hz", "--reverb"}, "answers hz reverb json"},
      // Lists as people write them: blanks after a comma, the named sets
      // among the items, and JSON Lines by its own name.
      {{"--notes=1/4, 1/8,\t1/2", "120"}, "answers notes=1/4,1/8,1/2 [120]"},
      {{"--notes=form,1/3"}, "answers notes=1/4,1/8,1/16,1/32,1/64,1/3"},
      {{"--format=jsonl"}, "answers json"},
      // Capital suffixes, as plugins write them.
      {{"-n", "1/8T,1/4D,1/2d,1/16t,1/8."}, "answers notes=1/8t,1/4d,1/2d,1/16t,1/8d"},
      // Bundled options without a value, and one with its value last.
      {{"-t"}, "tap"},
      {{"--tap", "--window", "4", "--reset", "1.5", "--tempo-places", "0"},
       "tap window=4 reset=1.5 tempo-places=0"},
      {{"--tap", "--w=16", "--no-light"}, "tap window=16 no-light"},
      // --no shortens --notes, which was there before --no-light.
      {{"-t", "--no", "1/8", "--no-l"}, "tap notes=1/8 no-light"},
      {{"-tp", "2"}, "tap places=2"},
      {{"-tn1/4"}, "tap notes=1/4"},
      {{"-th"}, "help"},
      {{"-Vh"}, "help"},
      {{"-V"}, "version"},
      {{"--version", "120"}, "version [120]"},
      {{"--help", "-5", "--version"}, "help [-5]"},
      // A word that cannot be an option is a tempo, in its place.
      {{"-5", "-.5", "-&H1", "-0"}, "answers [-5] [-.5] [-&H1] [-0]"},
      {{"120", "-p", "1", "-5", "-", "60"}, "answers places=1 [120] [-5] [stdin] [60]"},
      {{"--notes", "1/4", "-", "--hz"}, "answers notes=1/4 hz [stdin]"},
      // After "--" every word is a tempo, and "-" still reads standard input.
      {{"-p2", "--", "-h", "--notes=1/4", "-", "--"},
       "answers places=2 [-h] [--notes=1/4] [stdin] [--]"},
      {{"--", "-t"}, "answers [-t]"},
  };
  for (const CommandLineCase& line : cases) {
    SCOPED_TRACE(testing::PrintToString(line.arguments));
    std::vector<std::string> words = line.arguments;
    const CommandLineRequest request = read(words);
    EXPECT_EQ(summary(request), line.request) << request.error;
  }
}

struct NoteCase {
  const char* item;
  NoteValue note;
  Quarters quarters;
};

TEST(NoteOptions, EachListedNoteValueHasItsKindAndLengthInQuarters) {
  using enum NoteKind;
  const NoteCase cases[] = {
      {"1/4", {1, 4, straight}, {1, 1}},
      {"1/8d", {1, 8, dotted}, {3, 4}},
      {"1/8.", {1, 8, dotted}, {3, 4}},
      {"1/8t", {1, 8, triplet}, {1, 3}},
      {"3/4", {3, 4, straight}, {3, 1}},
      {"1/12t", {1, 12, triplet}, {2, 9}},
      {"1/1024t", {1, 1024, triplet}, {1, 384}},
      {"1024/1d", {1024, 1, dotted}, {6144, 1}},
      {"1024/1023", {1024, 1023, straight}, {4096, 1023}},
  };
  std::string list;
  for (const NoteCase& note : cases) list += std::string(list.empty() ? "" : ",") + note.item;
  std::vector<std::string> words = {"--notes=" + list};
  const CommandLineRequest request = read(words);
  ASSERT_EQ(request.mode, CommandLineRequest::Mode::tempos) << request.error;
  ASSERT_EQ(request.results.notes.size(), std::size(cases));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].item);
    EXPECT_EQ(request.results.notes[i], cases[i].note);
    EXPECT_EQ(request.results.notes[i].quarters(), cases[i].quarters);
  }
}

TEST(Operands, DoubleDashEndsTheOptionsAndWhatFollowsIsATempo) {
  std::vector<std::string> words = {"--places=2", "--", "--places=1", "-h"};
  const CommandLineRequest request = read(words);
  ASSERT_EQ(request.mode, CommandLineRequest::Mode::tempos) << request.error;
  EXPECT_EQ(request.results.places, 2);
  ASSERT_EQ(request.operands.size(), 2u);
  EXPECT_EQ(request.operands[0].text, "--places=1");
  EXPECT_EQ(request.operands[1].text, "-h");
}

TEST(Operands, ADashReadsStandardInputAtItsPlace) {
  const Outcome outcome = run_with_input({"60", "-", "120"}, "100\n90\n");
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.err, "");
  EXPECT_EQ(headings(outcome.out), (std::vector<std::string>{"60", "100", "90", "120"}));
}

TEST(Operands, ANegativeNumberIsATempoAndNoOption) {
  std::vector<std::string> tempos = {"-5", "-.5", "-&H1", "-0"};
  const CommandLineRequest request = read(tempos);
  ASSERT_EQ(request.mode, CommandLineRequest::Mode::tempos) << request.error;
  ASSERT_EQ(request.operands.size(), tempos.size());
  for (std::size_t i = 0; i < tempos.size(); ++i) {
    EXPECT_EQ(request.operands[i].text, tempos[i]);
    EXPECT_FALSE(request.operands[i].standard_input);
  }
  // Each is then rejected as a tempo, not refused as an option.
  const Outcome outcome = run_with_input(tempos, "");
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(outcome.out, "");
  std::string expected;
  for (const std::string& tempo : tempos) {
    // No sign stands before an &-number.
    expected +=
        "bpmdelay: " + tempo +
        (tempo == "-&H1" ? ": not a number\n" : ": Error: BPM must be between 1 and 32764\n");
  }
  EXPECT_EQ(outcome.err, expected);
}

/// What a request of a clock's mode asks the clock to do.
enum class Task { send, send_tapped, tap_from, follow, list_ports, none };

Task task_of(const CommandLineRequest& request) {
  switch (request.mode) {
    case CommandLineRequest::Mode::send_clock:
      return request.clock.tapped ? Task::send_tapped : Task::send;
    case CommandLineRequest::Mode::tap_from:
      return Task::tap_from;
    case CommandLineRequest::Mode::follow_clock:
      return Task::follow;
    case CommandLineRequest::Mode::list_ports:
      return Task::list_ports;
    default:
      return Task::none;
  }
}

TEST(ClockOptions, ChooseTheTaskThePortAndTheTempo) {
  struct Clock {
    Task task;
    std::string port;
    std::string tempo;
    std::string tap_port{};
  };
  struct Case {
    std::vector<std::string> arguments;
    Clock clock;
  };
  // A port is given only after '=', so the word after the option stays the
  // tempo.
  const Case cases[] = {
      {{"--send-clock", "120"}, {Task::send, "", "120"}},
      {{"--send-clock=20:0", "93.7"}, {Task::send, "20:0", "93.7"}},
      {{"--tap", "--send-clock=Virtual Raw MIDI 0-0"},
       {Task::send_tapped, "Virtual Raw MIDI 0-0", ""}},
      {{"--follow-clock"}, {Task::follow, "", ""}},
      {{"--follow-clock=14:0", "--tempo-places=2", "--format=json"}, {Task::follow, "14:0", ""}},
      {{"--list-ports"}, {Task::list_ports, "", ""}},
      {{"--format=json", "--list-ports"}, {Task::list_ports, "", ""}},
      // Every block with a beat light takes --no-light.
      {{"--follow-clock", "--no-light"}, {Task::follow, "", ""}},
      {{"--send-clock", "--no-light", "120"}, {Task::send, "", "120"}},
      // The taps of a pedal, in the tap mode, and with the clock sent at them.
      {{"--tap-from=20:0"}, {Task::tap_from, "", "", "20:0"}},
      {{"--tap", "--tap-from", "Pad Mk2", "--window=4"}, {Task::tap_from, "", "", "Pad Mk2"}},
      {{"--tap-from=20:0", "--send-clock=14:0"}, {Task::send_tapped, "14:0", "", "20:0"}},
      // --ta stays --tap, which it named before --tap-from.
      {{"--ta", "--send-clock"}, {Task::send_tapped, "", ""}},
      // Shortened as far as they are told from the others; --f and --fo
      // stay --format.
      {{"--fol", "--f=json"}, {Task::follow, "", ""}},
      {{"--se=14:0", "--fo", "csv", "60"}, {Task::send, "14:0", "60"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.arguments));
    std::vector<std::string> arguments = c.arguments;
    const CommandLineRequest request = read(arguments);
    ASSERT_NE(task_of(request), Task::none) << request.error;
    EXPECT_EQ(task_of(request), c.clock.task);
    EXPECT_EQ(request.clock.port, c.clock.port);
    EXPECT_EQ(request.clock.tempo, c.clock.tempo);
    EXPECT_EQ(request.clock.tap_port, c.clock.tap_port);
  }
}

}  // namespace
}  // namespace bpm
