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

/// Heap allocations made while the command line answers that many tempo
/// lines, whole, fractional and rejected ones mixed.
long allocations_for(std::size_t tempos, const std::vector<std::string>& options) {
  std::string input;
  const char* const kinds[] = {"120", "100.5", "0", "64", "33.33", "abc"};
  for (std::size_t i = 0; i < tempos; ++i) input += std::string(kinds[i % 6]) + "\n";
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

}  // namespace
}  // namespace bpm
