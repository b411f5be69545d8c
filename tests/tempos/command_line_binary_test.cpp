// The built program through a real pipe, as a shell script uses it.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace bpm {
namespace {

// Runs the built program through popen and checks the text and exit status a shell script would
// get. The shell helper reads the pipe to its end, then takes the status from pclose. Only
// standard output comes through the pipe, so the commands add 2>&1 to catch messages too. A status
// of -1 means that the pipe did not open or the shell did not exit normally.
struct ShellResult {
  std::string output;
  int status = -1;
};

ShellResult shell(const std::string& command) {
  ShellResult result;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return result;
  char buffer[512];
  std::size_t count = 0;
  while ((count = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
    result.output.append(buffer, count);
  const int status = pclose(pipe);
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

// A program built for another machine runs through its emulator.
const std::string kProgram = std::string(BPMDELAY_RUNNER) + " '" + BPMDELAY_BINARY + "'";

TEST(CommandLineBinary, AnswersEveryLineOfAPipe) {
  const ShellResult result = shell("printf '120\\n0\\n60\\n' | " + kProgram + " 2>&1");
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.output,
            "120 BPM\n"
            " 500 ms delay time per 1/4 note\n"
            " 250 ms delay time per 1/8 note\n"
            " 125 ms delay time per 1/16 note\n"
            " 62 ms delay time per 1/32 note\n"
            " 31 ms delay time per 1/64 note\n"
            "bpmdelay: line 2: 0: Error: BPM must be between 1 and 32764\n"
            "\n"
            "60 BPM\n"
            " 1000 ms delay time per 1/4 note\n"
            " 500 ms delay time per 1/8 note\n"
            " 250 ms delay time per 1/16 note\n"
            " 125 ms delay time per 1/32 note\n"
            " 62 ms delay time per 1/64 note\n");
}

// With /dev/null as input there is no line to answer, which is a success, not an error.
TEST(CommandLineBinary, EmptyInputAndUsageErrorNeedNoTerminal) {
  const ShellResult empty = shell(kProgram + " </dev/null 2>&1");
  EXPECT_EQ(empty.status, 0);
  EXPECT_EQ(empty.output, "");
  const ShellResult bogus = shell(kProgram + " --bogus 2>&1 </dev/null");
  EXPECT_EQ(bogus.status, 2);
  EXPECT_EQ(bogus.output, "bpmdelay: unknown option '--bogus' (try 'bpmdelay --help')\n");
}

}  // namespace
}  // namespace bpm
