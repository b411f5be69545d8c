// The string values: the stack, the storage and its errors.
#include "strings/string_values.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lifecycle/program_end.hpp"
#include "tests/form_support/form_services.hpp"
#include "tests/form_support/program_run.hpp"

namespace bpm {
namespace {

// Each test starts from a freshly prepared run and works as the program does: a value is pushed as
// a temporary, then assigned, compared or popped, and string_storage_use tells what is still held.
class StringValues : public ::testing::Test {
 protected:
  void SetUp() override { run.prepare(); }
  // Some tests lower the memory limit; the default is put back so that the limit does not carry
  // over into the next test.
  void TearDown() override { set_string_memory(kDefaultStringMemory); }

  static void push(const std::string& text) {
    // The length is narrowed to 16 bits, so a text of 65536 bytes or more would wrap; the longest
    // one pushed here has 32751.
    push_new_string(reinterpret_cast<const std::uint8_t*>(text.data()),
                    static_cast<std::uint16_t>(text.size()));
  }
  static std::string text_of(StringView view) {
    return {reinterpret_cast<const char*>(view.bytes), view.length};
  }
  // The pushed temporary becomes the variable's own string, so nothing is left on the stack.
  static StringVariable variable_holding(const std::string& text) {
    StringVariable variable;
    push(text);
    assign_string(variable);
    return variable;
  }
  static std::uint16_t strings() { return string_storage_use().strings; }

  test::ProgramRun run;
};

TEST_F(StringValues, ComparisonIsByUnsignedBytesThenByLength) {
  struct Case {
    std::string lower, top;
    Comparison result;
  };
  const Case cases[] = {
      {"", "N", Comparison::less},
      {"N ", "N", Comparison::greater},
      {"n", "N", Comparison::greater},
      {"N", "N", Comparison::equal},
      {"", "", Comparison::equal},
      {"N", "n", Comparison::less},
      {"N", "N ", Comparison::less},
      {"\xFF", "a", Comparison::greater},  // unsigned: 255 above 97
      {std::string(1, '\0'), "", Comparison::greater},
      {"abd", "abcz", Comparison::greater},  // the first differing byte decides
  };
  for (const Case& c : cases) {
    push(c.lower);
    // The value pushed last is the right-hand side: "N " below "N" gives greater, as the longer
    // string wins once the common bytes are equal.
    push(c.top);
    EXPECT_EQ(compare_strings(), c.result) << '"' << c.lower << "\" against \"" << c.top << '"';
    EXPECT_EQ(strings(), 0) << "both temporaries are released";
  }
}

TEST_F(StringValues, AnEmptyLineLeavesTheVariableEmptyWhichIsLessThanN) {
  StringVariable answer = variable_holding("Y");
  push("");
  assign_string(answer);
  // An empty value takes no place in the storage: the descriptor is 0 and the count falls back to
  // 0.
  EXPECT_EQ(answer.descriptor, 0);
  EXPECT_EQ(strings(), 0);
  push_string_variable(answer);
  push("N");
  EXPECT_EQ(compare_strings(), Comparison::less);
}

TEST_F(StringValues, ATemporaryPassesToTheVariableAndTheOldValueIsReleased) {
  StringVariable answer = variable_holding("first");
  EXPECT_EQ(strings(), 1);
  push("second");
  assign_string(answer);
  EXPECT_EQ(strings(), 1);
  EXPECT_EQ(text_of(string_value(answer)), "second");
}

TEST_F(StringValues, AVariableReferenceIsCopiedAndNotReleasedByAPop) {
  StringVariable source = variable_holding("shared");
  push_string_variable(source);
  EXPECT_EQ(text_of(top_string()), "shared");
  pop_string();
  EXPECT_EQ(text_of(string_value(source)), "shared");

  StringVariable target;
  push_string_variable(source);
  assign_string(target);
  EXPECT_EQ(strings(), 2);
  // Different addresses prove a real copy, so a later release of one variable's string cannot take
  // away the other's.
  EXPECT_NE(string_value(target).bytes, string_value(source).bytes);
  EXPECT_EQ(text_of(string_value(target)), "shared");

  // Assigning a variable to itself makes a fresh copy and releases the old one.
  push_string_variable(source);
  assign_string(source);
  EXPECT_EQ(strings(), 2);
  EXPECT_EQ(text_of(string_value(source)), "shared");

  StringVariable empty;
  push_string_variable(empty);
  assign_string(source);
  EXPECT_EQ(source.descriptor, 0);
  // Only the target's copy is left.
  EXPECT_EQ(strings(), 1);
}

TEST_F(StringValues, AStringOf32750BytesCanBeMadeAndOneOf32751RaisesError15) {
  push(std::string(32750, 'x'));
  EXPECT_EQ(top_string().length, 32750);
  pop_string();
  EXPECT_EQ(run.report_of([] { push(std::string(32751, 'x')); }), "Error 15");
  // The one block is left from the 32750-byte string, which was popped before the refused push.
  EXPECT_EQ(string_storage_use().blocks, 1) << "nothing more was taken";
}

TEST_F(StringValues, The30720thStringRaisesError14) {
  std::vector<StringVariable> variables(kMaxStrings);
  // Every string is held by a variable, so none can be released to make room for the next push.
  for (StringVariable& variable : variables) variable = variable_holding("s");
  EXPECT_EQ(strings(), kMaxStrings);
  EXPECT_EQ(run.report_of([] { push("t"); }), "Error 14");
  EXPECT_EQ(strings(), kMaxStrings);
}

TEST_F(StringValues, NoMemoryForAnotherBlockRaisesError7) {
  set_string_memory(kStringBlockBytes);
  const StringVariable big = variable_holding(std::string(32750, 'x'));
  // 32750 + 18 = 32768 bytes, so even a single byte more needs a second block, which the limit
  // forbids.
  const StringVariable rest = variable_holding(std::string(18, 'y'));  // fills the block exactly
  EXPECT_EQ(string_storage_use().blocks, 1);
  EXPECT_EQ(run.report_of([] { push("z"); }), "Error 7");
  EXPECT_EQ(text_of(string_value(big)), std::string(32750, 'x'));
  EXPECT_EQ(text_of(string_value(rest)), std::string(18, 'y'));
}

TEST_F(StringValues, ReleasedNeighboursMergeIntoOneFreeArea) {
  // Three strings fill the one block; releasing neighbours in any order must
  // leave room for a string as long as the released ones together.
  const std::vector<std::vector<int>> release_orders = {{0, 1}, {1, 0}, {0, 2, 1}, {2, 0, 1}};
  for (const std::vector<int>& order : release_orders) {
    // Strings left over from the previous order would take up room in the only block, so each
    // order begins with a new start-up state.
    run.prepare();
    set_string_memory(kStringBlockBytes);
    StringVariable parts[3] = {variable_holding(std::string(16000, 'a')),
                               variable_holding(std::string(16000, 'b')),
                               variable_holding(std::string(768, 'c'))};
    std::uint16_t released = 0;
    for (const int index : order) {
      // The length has to be read before the assignment below empties the variable.
      released = static_cast<std::uint16_t>(released + string_value(parts[index]).length);
      push("");
      assign_string(parts[index]);
    }
    // Order 0, 1 frees 32000 bytes, which must be in one piece while the third string stays. Order
    // 0, 2, 1 frees 32768, with the middle part joining the free areas on both sides; the push is
    // then capped at the longest string allowed.
    push(std::string(std::min<std::uint16_t>(released, kMaxStringLength), 'd'));
    EXPECT_EQ(string_storage_use().blocks, 1);
    pop_string();
  }
}

TEST_F(StringValues, OnlyOneEmptyBlockIsKept) {
  set_string_memory(2 * kStringBlockBytes);
  StringVariable first = variable_holding(std::string(32750, 'a'));
  StringVariable second = variable_holding(std::string(32750, 'b'));
  EXPECT_EQ(string_storage_use().blocks, 2);
  push("");
  assign_string(first);
  EXPECT_EQ(string_storage_use().blocks, 2);  // kept for the next string
  push("");
  // Now both blocks are empty and one of them is given back.
  assign_string(second);
  EXPECT_EQ(string_storage_use().blocks, 1);
  // The limit of two blocks still leaves room to take the second one again.
  first = variable_holding(std::string(32750, 'c'));
  second = variable_holding(std::string(32750, 'd'));
  EXPECT_EQ(string_storage_use().blocks, 2);
  EXPECT_EQ(text_of(string_value(first)), std::string(32750, 'c'));
}

TEST(StringValuesInTheProgram, AtMostTwoStringsAreInUseHoweverOftenTheLoopRepeats) {
  test::ProgramRun run;
  // Keyboard detection keeps only the first 128 keys typed ahead of the start.
  run.environment = {"101KEY=N"};
  // 40 passes of 6 keys and the last 6 make 246, far more than the 128 that detection would keep.
  for (int pass = 0; pass < 40; ++pass) run.keys.add(pass % 2 == 0 ? "120\rY\r" : "60\rno\r");
  run.keys.add("120\rN\r");
  EXPECT_EQ(run.run(), 0);
  EXPECT_FALSE(run.keys.ran_out);
  const StringStorageUse use = string_storage_use();
  // A string leaked on each pass would push the peak far above 2.
  EXPECT_EQ(use.peak_strings, 2);
  EXPECT_EQ(use.strings, 1) << "the answer";
  EXPECT_EQ(use.blocks, 1);
}

}  // namespace
}  // namespace bpm
