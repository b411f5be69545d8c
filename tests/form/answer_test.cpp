// The repeat question as the user meets it: which typed answers end the
// program and which start a new pass.
#include <gtest/gtest.h>

#include <string>

#include "tests/form_support/program_run.hpp"

namespace bpm {
namespace {

/// The tempo line, a pass's results and the question, then the answer.
struct Answered {
  int status;
  bool ran_out;
  std::string answer_row;
  std::string tempo_row;
  std::string first_result_row;
};

Answered answer(const std::string& typed) {
  test::ProgramRun run;
  run.environment = {"101KEY=N"};
  run.keys.add("120\r" + typed + "\r");
  const int status = run.run();
  return {status, run.keys.ran_out, run.display.text(24, 20, 40), run.display.text(16, 20, 40),
          run.display.text(18, 19, 49)};
}

TEST(RepeatQuestion, AnswersThatEndTheProgram) {
  for (const std::string typed : {"N", "n", " n", "n,more", "\"N\"", "n,", "\t\"n\" ,x"}) {
    const Answered a = answer(typed);
    EXPECT_EQ(a.status, 0) << typed;
    EXPECT_FALSE(a.ran_out) << typed;
    EXPECT_EQ(a.answer_row, "More (Y/n)? " + typed + std::string(9 - typed.size(), ' ')) << typed;
    EXPECT_EQ(a.first_result_row, " 500 ms delay time per 1/4 note") << typed;
  }
}

TEST(RepeatQuestion, AnswersThatStartANewPass) {
  for (const std::string typed : {"Y", "y", "no", "NO", "", "n ", "\"n \"", "N\"", "nN"}) {
    const Answered a = answer(typed);
    EXPECT_EQ(a.status, 0) << typed;
    // The second form waits for a tempo until the keyboard runs out.
    EXPECT_TRUE(a.ran_out) << typed;
    EXPECT_EQ(a.tempo_row, "Enter songs BPM ?    ") << typed;
    EXPECT_EQ(a.answer_row, std::string(21, ' ')) << typed;
    EXPECT_EQ(a.first_result_row, std::string(31, ' ')) << typed;
  }
}

}  // namespace
}  // namespace bpm
