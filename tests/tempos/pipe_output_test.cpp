// How the answers go out: in large writes while more input waits, and every
// result before the program waits for more.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/io/memory_streams.hpp"
#include "tests/tempos/command_line_run.hpp"

namespace bpm {
namespace {

using test::run_command_line;

/// Gives one line a read, and says after each that the next read would wait,
/// noting how much had been written by then.
class InteractiveSource final : public ByteSource {
 public:
  InteractiveSource(std::vector<std::string> lines, const test::MemorySink& out)
      : lines_(std::move(lines)), out_(out) {}

  ReadResult read(std::span<std::uint8_t> bytes) override {
    written_before_read.push_back(out_.text.size());
    if (next_ == lines_.size()) return {0, 0};
    const std::string& line = lines_[next_++];
    std::copy(line.begin(), line.end(), bytes.begin());
    return {line.size(), 0};
  }
  bool ready() override { return false; }

  std::vector<std::size_t> written_before_read;

 private:
  std::vector<std::string> lines_;
  const test::MemorySink& out_;
  std::size_t next_ = 0;
};

int run(ByteSource& in, test::MemorySink& out, test::MemorySink& err) {
  std::string program = "bpmdelay";
  const std::vector<char*> argv = {program.data()};
  return run_command_line({argv, false, in, out, err, false, {}}).value_or(-1);
}

TEST(PipeOutput, WhileMoreInputWaitsResultsGoOutInLargeWrites) {
  std::string input;
  for (int i = 0; i < 20000; ++i) input += std::to_string(40 + i % 200) + "\n";
  test::MemorySource in(input, 4096);
  test::MemorySink out, err;
  EXPECT_EQ(run(in, out, err), 0);
  ASSERT_GE(out.sizes.size(), 2u);
  for (std::size_t i = 0; i + 1 < out.sizes.size(); ++i) EXPECT_GE(out.sizes[i], 64u * 1024) << i;
  EXPECT_EQ(err.writes, 0);
}

TEST(PipeOutput, EveryResultIsWrittenBeforeTheProgramWaitsForMore) {
  test::MemorySink out, err;
  InteractiveSource in({"120\n", "0\n", "90\n"}, out);
  EXPECT_EQ(run(in, out, err), 1);
  const std::size_t first_block = std::string("120 BPM\n").size() + 5 * 32 - 1;
  ASSERT_EQ(in.written_before_read.size(), 4u);
  EXPECT_EQ(in.written_before_read[0], 0u);
  EXPECT_GE(in.written_before_read[1], first_block);
  // The rejection reached standard error before the wait too.
  EXPECT_EQ(err.text, "bpmdelay: line 2: 0: Error: BPM must be between 1 and 32764\n");
  EXPECT_GT(in.written_before_read[3], in.written_before_read[2]);
}

TEST(PipeOutput, TheFirstFailedWriteEndsTheRunAtOnce) {
  // An endless producer: without the stop the run would never end.
  class Endless final : public ByteSource {
   public:
    ReadResult read(std::span<std::uint8_t> bytes) override {
      ++reads;
      std::size_t count = 0;
      for (; count + 4 <= bytes.size(); count += 4)
        std::copy_n("120\n", 4, bytes.begin() + static_cast<std::ptrdiff_t>(count));
      return {count, 0};
    }
    bool ready() override { return true; }
    int reads = 0;
  } in;
  test::MemorySink out, err;
  out.broken = true;
  EXPECT_EQ(run(in, out, err), 1);
  EXPECT_EQ(out.writes, 1);
  EXPECT_LE(in.reads, 3);
  EXPECT_EQ(err.text, "bpmdelay: cannot write the results to standard output\n");
}

}  // namespace
}  // namespace bpm
