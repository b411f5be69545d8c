// Answering a tempo on the default path takes no memory from the heap: the
// room the first answers needed is kept for the rest.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "tests/io/memory_streams.hpp"
#include "tests/tempos/command_line_run.hpp"

namespace {

std::atomic<long> g_allocations{0};

}  // namespace

// The replacements hand the heap's own blocks out and back.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
  ++g_allocations;
  if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
  throw std::bad_alloc();
}
void operator delete(void* memory) noexcept {
  std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
  std::free(memory);
}

namespace bpm {
namespace {

using test::run_command_line;

/// The tempo lines answered: whole, fractional and rejected ones mixed.
const std::vector<std::string> kTempoLines = {"120", "100.5", "0", "64", "33.33", "abc"};

/// Heap allocations made while the command line answers that many tempo
/// lines, made of the lines given in turn.
long allocations_for(std::size_t tempos, const std::vector<std::string>& options,
                     const std::vector<std::string>& lines = kTempoLines) {
  std::string input;
  for (std::size_t i = 0; i < tempos; ++i) input += lines[i % lines.size()] + "\n";
  test::MemorySource in(input, 4096);
  test::MemorySink out, err;
  out.text.reserve(tempos * 8000);
  err.text.reserve(tempos * 100);
  out.sizes.reserve(tempos);
  err.sizes.reserve(tempos);
  std::vector<std::string> words = {"bpmdelay"};
  words.insert(words.end(), options.begin(), options.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  const long before = g_allocations;
  run_command_line({argv, false, in, out, err, false, {}});
  return g_allocations - before;
}

TEST(Allocations, NoneGrowsWithTheNumberOfTempos) {
  for (const std::vector<std::string>& options : {std::vector<std::string>{},
                                                  {"--notes=all", "--places=2", "--hz", "--reverb"},
                                                  {"--format=csv", "--hz"},
                                                  {"--format=json", "--reverb"}}) {
    SCOPED_TRACE(options.empty() ? "the default" : options.front());
    allocations_for(6, options);  // what is set up once, on first use
    const long few = allocations_for(600, options);
    const long many = allocations_for(6000, options);
    EXPECT_EQ(few, many);
  }
}

// Names, comments, BPM and delay times, and the parts the musicians'
// options add, keep their room from one line to the next as well.
TEST(Allocations, NoneGrowsWithTheNumberOfNamedLinesOrDelayTimes) {
  const std::vector<std::string> lines = {"Wonderwall 87",
                                          "Take 5: 174 # in five",
                                          "140 BPM",
                                          "375ms",
                                          "Echo: 437.5 ms",
                                          "Ballad 1O0",
                                          "Slow one 0",
                                          "0ms",
                                          "120"};
  for (const std::vector<std::string>& options :
       {std::vector<std::string>{},
        {"--sample-rate=44.1k,48k", "--meter=7/8", "--swing=66", "--reverb", "--beat=1/4d"},
        {"--format=csv", "--sample-rate=48k", "--meter=6/8", "--swing=60", "--reverb"},
        {"--format=json", "--notes=all", "--sample-rate=96k", "--swing=55", "--hz"}}) {
    SCOPED_TRACE(options.empty() ? "the default" : options.front());
    allocations_for(9, options, lines);
    EXPECT_EQ(allocations_for(900, options, lines), allocations_for(9000, options, lines));
  }
}

}  // namespace
}  // namespace bpm
