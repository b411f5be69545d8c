// The live block's results: a live mode writes the result of the tempo it
// shows exactly as the command line writes it for the tempo given as an
// argument.
#include "block/live_results.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "numbers/arithmetic_state.hpp"
#include "request/options.hpp"
#include "tests/io/memory_streams.hpp"
#include "tests/tempos/command_line_run.hpp"

namespace bpm {
namespace {

using test::run_command_line;

/// What "bpmdelay ARGUMENTS..." writes to standard output.
std::string command_line_output(std::vector<std::string> words) {
  words.insert(words.begin(), "bpmdelay");
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  test::MemorySource in("");
  test::MemorySink out, err;
  EXPECT_EQ(run_command_line({argv, true, in, out, err, false, {}}), 0) << err.text;
  return out.text;
}

/// The options as the command line reads them.
ResultOptions options_of(std::vector<std::string> words) {
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  const CommandLineRequest request = read_command_line(argv, true);
  EXPECT_NE(request.mode, CommandLineRequest::Mode::usage_error) << request.error;
  return request.results;
}

/// The tap mode's result for a shown tempo and its text lines, on the
/// engine the command line selects.
struct TapResult {
  bool has_result = false;
  std::string written;
  std::string text;
};

TapResult tap_result(const ResultOptions& options, const std::string& tempo) {
  LiveResults results(kPreferredEngine, options);
  TapResult result;
  result.has_result = results.calculate(tempo);
  if (!result.has_result) return result;
  test::MemorySink out;
  EXPECT_TRUE(results.write(out));
  result.written = out.text;
  for (const std::string& line : results.text_lines()) result.text += line + "\n";
  return result;
}

TEST(LiveResults, TheResultIsTheCommandLinesForTheShownTempo) {
  const std::vector<std::vector<std::string>> option_sets = {
      {},
      {"--format=json"},
      {"--format=csv", "--hz"},
      {"--notes=all", "--places=2", "--reverb"},
      {"--notes=1/4,1/8d,3/16t", "--format=json", "--reverb", "--hz"},
  };
  for (const auto& words : option_sets) {
    const ResultOptions options = options_of(words);
    for (const std::string tempo : {"122.4", "120", "64.125", "1.0", "32764.0"}) {
      SCOPED_TRACE(tempo + " with " + std::to_string(words.size()) + " options");
      const TapResult result = tap_result(options, tempo);
      ASSERT_TRUE(result.has_result);
      std::vector<std::string> arguments = words;
      arguments.push_back(tempo);
      EXPECT_EQ(result.written, command_line_output(arguments));
      // The block shows the text format whatever the format asked for.
      std::vector<std::string> as_text;
      for (const std::string& word : words) {
        if (!word.starts_with("--format=")) as_text.push_back(word);
      }
      as_text.push_back(tempo);
      EXPECT_EQ(result.text, command_line_output(as_text));
    }
  }
}

TEST(LiveResults, AShownTempoOutsideOneTo32764HasNoResult) {
  const struct {
    const char* tempo;
    bool has_result;
  } cases[] = {
      {"0.0", false},     {"0.9", false},       {"0.999", false},   {"1", true},
      {"1.000", true},    {"32764.0", true},    {"32764.1", false}, {"32764.004", false},
      {"40000.0", false}, {"999999999", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(tap_result(ResultOptions{}, c.tempo).has_result, c.has_result) << c.tempo;
  }
}

}  // namespace
}  // namespace bpm
