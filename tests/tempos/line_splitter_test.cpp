// The input cut into lines in bounded memory, however the reads fall.
#include "tempos/line_splitter.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/io/memory_streams.hpp"

namespace bpm {
namespace {

// kept and too_long run in parallel: the same index in both speaks of the same line. waits counts
// how often the reader's callback ran, over the whole input.
struct Lines {
  std::vector<std::string> kept;
  std::vector<bool> too_long;
  int error = 0;
  int waits = 0;
};

Lines lines_of(test::MemorySource& source) {
  Lines lines;
  // The callback holds a reference to lines, so lines is declared first and outlives the reader's
  // last call.
  LineSplitter reader(source, [&lines] { ++lines.waits; });
  while (const std::optional<SplitLine> line = reader.next()) {
    lines.kept.emplace_back(line->kept);
    lines.too_long.push_back(line->too_long);
  }
  // Asked only once next() has returned nothing, since the loop ends the same way at the end of
  // the input and at a read error.
  lines.error = reader.error();
  return lines;
}

TEST(LineSplitter, LineEndsAreLfCrLfOrALoneCrWhereverTheReadsFall) {
  const struct {
    const char* what;
    std::string input;
    std::vector<std::string> lines;
  } cases[] = {
      {"LF", "120\n90\n", {"120", "90"}},
      {"CR LF", "120\r\n90\r\n", {"120", "90"}},
      {"lone CRs", "120\r90\r140\r", {"120", "90", "140"}},
      {"mixed", "1\r\n2\n3\r4", {"1", "2", "3", "4"}},
      {"the last line needs no end", "120\n90", {"120", "90"}},
      {"empty lines are lines", "\n\r\n\r", {"", "", ""}},
      {"CR CR LF is two lines", "1\r\r\n", {"1", ""}},
      {"LF CR is two line ends", "1\n\r2", {"1", "", "2"}},
      {"nothing", "", {}},
  };
  for (const auto& c : cases) {
    // Small pieces put a CR and its LF into different reads: in pieces of 2, "1\r\n2" arrives as
    // "1\r" and "\n2", and must still give two lines with no empty one between. 1000 is longer
    // than any input here, so nothing is split.
    for (const std::size_t piece :
         {std::size_t{1}, std::size_t{2}, std::size_t{3}, std::size_t{1000}}) {
      SCOPED_TRACE(std::string(c.what) + ", pieces of " + std::to_string(piece));
      test::MemorySource source(c.input, piece);
      EXPECT_EQ(lines_of(source).kept, c.lines);
    }
  }
}

TEST(LineSplitter, OfALongLineOnlyTheStartIsKept) {
  // Room for 255 characters of four bytes each.
  constexpr std::size_t kept = LineSplitter::kLongestKept;
  static_assert(kept == 4 * 255);
  const std::string longest(kept, '7');
  // 1019 zeros and "120" make 1022 characters, two over the limit of 1020. The "1" is the last one
  // kept and "20" is dropped.
  const std::string longer = std::string(kept - 1, '0') + "120";
  for (const std::size_t piece : {std::size_t{7}, std::size_t{100000}}) {
    SCOPED_TRACE(piece);
    test::MemorySource source(longest + "\n" + longer + "\n" + std::string(1 << 20, 'x') + "\n60",
                              piece);
    const Lines lines = lines_of(source);
    ASSERT_EQ(lines.kept.size(), 4u);
    EXPECT_EQ(lines.kept[0], longest);
    EXPECT_EQ(lines.kept[1], std::string(kept - 1, '0') + "1");
    EXPECT_EQ(lines.kept[2], std::string(kept, 'x'));
    EXPECT_EQ(lines.kept[3], "60");
    // A line of exactly the limit is not too long. The "60" after the long lines shows that the
    // rest of a long line is skipped up to its line end and not returned as further lines.
    EXPECT_EQ(lines.too_long, (std::vector<bool>{false, true, true, false}));
  }
}

TEST(LineSplitter, OfALongLineItSaysWhetherWhatWasNotKeptBeginsAComment) {
  // What a setlist needs to skip a comment after more blanks than are kept.
  const std::string blanks(LineSplitter::kLongestKept + 80, ' ');
  for (const std::size_t piece : {std::size_t{7}, std::size_t{100000}}) {
    SCOPED_TRACE(piece);
    test::MemorySource source(
        blanks + "# a comment\n" + blanks + "9 # no comment\n" + blanks + "\n", piece);
    LineSplitter reader(source, {});
    std::vector<std::pair<bool, bool>> beyond;
    while (const std::optional<SplitLine> line = reader.next()) {
      beyond.emplace_back(line->text_beyond, line->comment_beyond);
    }
    // Only the first character after the blanks decides: "9 # no comment" has a # too, but begins
    // with the 9. Blanks alone count as no text.
    EXPECT_EQ(beyond,
              (std::vector<std::pair<bool, bool>>{{true, true}, {true, false}, {false, false}}));
  }
}

TEST(LineSplitter, AReadErrorEndsTheInputAndIsKept) {
  // The first read of 4 bytes ends just after the LF, so "120" is a whole line and "90" is only
  // begun. Without an error, the end of the input would make "90" a line as well.
  test::MemorySource source("120\n90", 4);
  source.error = 21;  // EISDIR
  const Lines lines = lines_of(source);
  // The line cut off by the error is no tempo.
  EXPECT_EQ(lines.kept, std::vector<std::string>{"120"});
  EXPECT_EQ(lines.error, 21);
}

TEST(LineSplitter, ItSaysWhetherALineWasEndedAndWhetherOneIsUnderWay) {
  // The end of the input can end a line, as Ctrl+D twice does on a terminal.
  test::MemorySource source("120\n90", 3);
  std::vector<bool> inside;
  // The callback needs the reader it is itself passed to, so it goes through this pointer, which
  // has to be set before the first call of next().
  const LineSplitter* reading = nullptr;
  LineSplitter reader(source, [&] { inside.push_back(reading->inside_line()); });
  reading = &reader;
  source.waits_at_end = true;
  std::vector<bool> unended;
  while (const std::optional<SplitLine> line = reader.next()) unended.push_back(line->unended);
  EXPECT_EQ(unended, (std::vector<bool>{false, true}));
  EXPECT_EQ(inside, std::vector<bool>{true});  // the wait after "90"
}

TEST(LineSplitter, ItSaysWhenTheNextReadWouldWait) {
  test::MemorySource source("120\n90\n");
  source.waits_at_end = true;
  const Lines lines = lines_of(source);
  EXPECT_EQ(lines.kept, (std::vector<std::string>{"120", "90"}));
  // Two lines but one wait: the callback belongs to a read that would wait, not to each line
  // returned.
  EXPECT_EQ(lines.waits, 1);
}

}  // namespace
}  // namespace bpm
