// The write loop with a patience, on a pipe that takes output and on one
// that takes none.
#include "io/write_all.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <string>

namespace bpm {
namespace {

using namespace std::chrono_literals;

/// A pipe standing in for the terminal: `full` has no room left, as the
/// output of a terminal that stopped reading.
struct Output {
  explicit Output(bool full) {
    EXPECT_EQ(pipe(ends), 0);
    if (!full) return;
    const int flags = fcntl(ends[1], F_GETFL);
    fcntl(ends[1], F_SETFL, flags | O_NONBLOCK);
    const std::string block(4096, 'x');
    while (write(ends[1], block.data(), block.size()) > 0) {
    }
    while (write(ends[1], "x", 1) > 0) {
    }
    fcntl(ends[1], F_SETFL, flags);
  }
  ~Output() {
    close(ends[0]);
    close(ends[1]);
  }
  bool blocking() const { return (fcntl(ends[1], F_GETFL) & O_NONBLOCK) == 0; }

  int ends[2] = {-1, -1};
};

TEST(WriteAll, WritesWhatFitsAtOnce) {
  Output output(false);
  EXPECT_TRUE(takes_output_within(output.ends[1], 0ms));
  EXPECT_TRUE(write_all(output.ends[1], "\x18\x1b[0m", 100ms));
  char read_back[8] = {};
  EXPECT_EQ(read(output.ends[0], read_back, sizeof read_back), 5);
  EXPECT_STREQ(read_back, "\x18\x1b[0m");
  EXPECT_TRUE(output.blocking());
}

TEST(WriteAll, GivesUpOnAnOutputWithoutRoomAndLeavesItBlocking) {
  // The descriptor's mode is shared with the shell that started the
  // program: it must be blocking again afterwards.
  Output output(true);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(takes_output_within(output.ends[1], 50ms));
  EXPECT_FALSE(write_all(output.ends[1], "\x18\x1b[0m", 50ms));
  const auto waited = std::chrono::steady_clock::now() - start;
  EXPECT_GE(waited, 100ms);
  EXPECT_LT(waited, 2s);
  EXPECT_TRUE(output.blocking());
}

}  // namespace
}  // namespace bpm
