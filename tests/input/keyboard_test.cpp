// The keyboard reader: the choice of its services, the pending key, the
// break check and the end of the keys.
#include "input/keyboard.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "lifecycle/program_end.hpp"
#include "pc/break_request.hpp"
#include "pc/program_exit.hpp"
#include "tests/form_support/form_services.hpp"
#include "tests/input/fake_keys.hpp"

namespace bpm {
namespace {

// Each word has the scan code in its high byte and the character in its low byte: a, b and Enter.
const std::deque<std::uint16_t> kWaiting = {0x1E61, 0x3062, 0x1C0D};

TEST(KeyboardServices, SettingChoosesWithoutDetection) {
  struct Case {
    const char* setting;
    KeyboardServices services;
  };
  // The first letter of the value decides, in either case, so "yes" and "No" work like Y and N. A
  // blank may stand in place of the equals sign.
  const Case cases[] = {
      {"101KEY=y", KeyboardServices::enhanced},   {"101KEY=Y", KeyboardServices::enhanced},
      {"101KEY=yes", KeyboardServices::enhanced}, {"101KEY=T", KeyboardServices::enhanced},
      {"101KEY=t", KeyboardServices::enhanced},   {"101KEY=N", KeyboardServices::standard},
      {"101KEY=n", KeyboardServices::standard},   {"101KEY=F", KeyboardServices::standard},
      {"101KEY No", KeyboardServices::standard},
  };
  for (const Case& c : cases) {
    test::KeyboardRun run;
    run.keys.buffer = kWaiting;
    run.prepare({"PATH=C:\\", c.setting});
    EXPECT_EQ(keyboard_services(), c.services) << c.setting;
    // No test keystroke was stored, so the setting alone made the choice and the waiting keys were
    // not touched.
    EXPECT_TRUE(run.keys.stored.empty()) << c.setting;
    EXPECT_EQ(run.keys.buffer, kWaiting) << c.setting;
  }
}

TEST(KeyboardServices, AnyOtherValueOrNoneDetects) {
  const std::vector<std::vector<std::string>> environments = {
      {"101KEY=0"}, {}, {"101KEY="}, {"101KEY"}, {"101KEY=x"}, {"101key=y"}, {"101KEYS=N"},
  };
  for (const std::vector<std::string>& environment : environments) {
    const std::string what = environment.empty() ? "no setting" : environment.front();
    test::KeyboardRun run;
    run.keys.buffer = kWaiting;
    run.prepare(environment);
    // The enhanced result alone would not prove detection, since "101key=y" could have chosen it
    // directly; the stored keystrokes do.
    EXPECT_EQ(keyboard_services(), KeyboardServices::enhanced) << what;
    // The test keystroke, then the waiting keys put back in their order.
    const std::vector<std::uint16_t> stored = {0xFFFF, 0x1E61, 0x3062, 0x1C0D};
    EXPECT_EQ(run.keys.stored, stored) << what;
    EXPECT_EQ(run.keys.buffer, kWaiting) << what;
  }
}

// The waiting keys are taken out to make way for the test keystroke, and they are put back only
// when it succeeds. It fails either because the keyboard refuses the store or because the
// keystroke reads back as something other than FFFFh.
TEST(KeyboardServices, DetectionFallsBackToStandardAndLosesTheWaitingKeys) {
  {
    test::KeyboardRun run;
    run.keys.buffer = kWaiting;
    run.keys.takes_stored_keys = false;
    run.prepare({"101KEY=0"});
    EXPECT_EQ(keyboard_services(), KeyboardServices::standard);
    EXPECT_EQ(run.keys.stored, std::vector<std::uint16_t>{0xFFFF});
    EXPECT_TRUE(run.keys.buffer.empty());
  }
  {
    test::KeyboardRun run;
    run.keys.buffer = kWaiting;
    run.keys.test_key_read_back = 0x00FF;
    run.prepare({});
    EXPECT_EQ(keyboard_services(), KeyboardServices::standard);
    EXPECT_TRUE(run.keys.buffer.empty());
  }
}

// Of 130 waiting keys the first 128 return in order, and keys 129 and 130 are lost.
TEST(KeyboardServices, DetectionKeepsTheFirst128WaitingKeys) {
  test::KeyboardRun run;
  for (std::uint16_t key = 1; key <= 130; ++key) run.keys.buffer.push_back(key);
  run.prepare({});
  EXPECT_EQ(keyboard_services(), KeyboardServices::enhanced);
  ASSERT_EQ(run.keys.buffer.size(), 128u);
  for (std::uint16_t key = 1; key <= 128; ++key) EXPECT_EQ(run.keys.buffer[key - 1u], key);
}

class KeyboardReader : public ::testing::Test {
 protected:
  // Uses the default 101KEY=N, so the standard services are active. A test that needs the enhanced
  // ones prepares again before it fills the buffer.
  void SetUp() override { run.prepare(); }

  /// True when the call ended the program instead of returning.
  template <typename Call>
  bool ends(Call call) {
    return run_to_program_end(call).has_value();
  }

  test::KeyboardRun run;
};

TEST_F(KeyboardReader, GreyKeysOfTheEnhancedServicesLookLikeTheirKeypadTwins) {
  // Only a scan code with character E0h is a grey key: alpha typed as a
  // character (E0h, no scan code) stays alpha.
  run.prepare({"101KEY=Y"});
  // For a grey key only the character byte is cleared: 48E0h becomes 4800h. E02Fh has E0h as its
  // scan code and a slash as its character, so it passes unchanged.
  run.keys.buffer = {0x48E0, 0x4BE0, 0x1CE0, 0x4800, 0x1E61, 0x00E0, 0xE02F};
  const std::uint16_t expected[] = {0x4800, 0x4B00, 0x1C00, 0x4800, 0x1E61, 0x00E0, 0xE02F};
  for (const std::uint16_t key : expected) EXPECT_EQ(read_key(), key);
}

TEST_F(KeyboardReader, TheStandardServicesDeliverCharacterE0AsItIs) {
  // The standard services have no grey keys of their own: E0h is a character.
  run.keys.buffer = {0x00E0, 0x1E61};
  EXPECT_EQ(read_key(), 0x00E0);
  EXPECT_EQ(read_key(), 0x1E61);
}

TEST_F(KeyboardReader, PollKeyHoldsTheKeyUntilReadKeyConsumesIt) {
  run.prepare({"101KEY=Y"});
  run.keys.buffer = {0x48E0, 0x1E61};
  EXPECT_EQ(poll_key(), std::optional<std::uint16_t>{0x4800});
  // The first poll moved the key from the buffer into the held place, already translated. The
  // second poll must return that same key and not take 1E61h.
  EXPECT_EQ(run.keys.buffer.size(), 1u);
  EXPECT_EQ(poll_key(), std::optional<std::uint16_t>{0x4800});
  EXPECT_EQ(read_key(), 0x4800);
  EXPECT_EQ(read_key(), 0x1E61);
  EXPECT_EQ(poll_key(), std::nullopt);
  // Polling an empty keyboard reports no key at once; only read_key may sleep.
  EXPECT_EQ(run.keys.waits, 0);
}

TEST_F(KeyboardReader, WaitingShowsTheScreenThenSleepsUntilAKeyArrives) {
  const int presents = run.display.presents;
  run.keys.on_wait = [](test::FakeKeys& keys) {
    // The first wait returns without a key, so read_key has to check again and sleep once more,
    // showing the screen before each sleep.
    if (keys.waits == 2) keys.buffer.push_back(0x1E61);
  };
  EXPECT_EQ(read_key(), 0x1E61);
  EXPECT_EQ(run.keys.waits, 2);
  EXPECT_EQ(run.keys.presents_before_wait, (std::vector<int>{presents + 1, presents + 2}));
}

TEST_F(KeyboardReader, BreakWhileWaitingEndsAtOnceAndEmptiesTheKeyboard) {
  run.keys.on_wait = [](test::FakeKeys& keys) {
    // Keys arrive together with the break, and the break wins: they are discarded, not read.
    keys.buffer = {0x1E61, 0x3062};
    request_break();
  };
  EXPECT_TRUE(ends([] { read_key(); }));
  EXPECT_EQ(run.keys.waits, 1);
  EXPECT_TRUE(run.keys.buffer.empty());
  EXPECT_EQ(poll_key(), std::nullopt);
  // The request is used up by ending the program, so it cannot end a later call too.
  EXPECT_FALSE(break_requested());
}

TEST_F(KeyboardReader, AKeyboardThatCanGiveNoMoreEndsTheProgramAsNoSuccess) {
  // The keys typed before the terminal went away are read first.
  run.keys.buffer = {0x1E61};
  run.keys.ended = true;
  EXPECT_EQ(read_key(), 0x1E61);
  EXPECT_EQ(run_to_program_end([] { read_key(); }), std::optional<int>{kExitTerminalLost});
  EXPECT_NE(kExitTerminalLost, 0);
  // Waiting would never return once no more keys can come, so the end has to be noticed before the
  // first sleep.
  EXPECT_EQ(run.keys.waits, 0);
}

TEST_F(KeyboardReader, BreakIsCheckedBeforeAWaitingKeyIsRead) {
  run.keys.buffer = {0x1E61};
  request_break();
  EXPECT_TRUE(ends([] { read_key(); }));
  EXPECT_TRUE(run.keys.buffer.empty());
}

TEST_F(KeyboardReader, CheckBreakReturnsWithoutARequestAndFlushKeysEmptiesBoth) {
  run.keys.buffer = {0x1E61, 0x3062, 0x2E63};
  EXPECT_FALSE(ends([] { check_break(); }));
  // Polling puts the first key in the held place and leaves two in the buffer, so flush_keys has
  // to empty both. Were the held key missed, the next poll would still return it.
  ASSERT_EQ(poll_key(), std::optional<std::uint16_t>{0x1E61});
  flush_keys();
  EXPECT_EQ(poll_key(), std::nullopt);
  EXPECT_TRUE(run.keys.buffer.empty());
}

}  // namespace
}  // namespace bpm
