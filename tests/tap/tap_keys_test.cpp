// The keys of the tap mode: what each does, and the time each is given.
#include "tap/tap_keys.hpp"

#include "terminal/key_encoding.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace bpm {
namespace {

using enum TapAction;

// Goes by the string's length, so a zero byte inside is kept, and bytes from 0x80 up keep their
// value.
std::vector<std::uint8_t> bytes_of(const std::string& text) {
  return {text.begin(), text.end()};
}

TapTime at_ms(int ms) {
  return std::chrono::milliseconds(ms);
}

/// The keys of bytes read at once at `time`, the wait for more run out.
std::vector<TimedKey> keys_of(const std::string& bytes, InputEncoding encoding, TapTime time) {
  // A new decoder for each call, so no unfinished sequence carries over from another case.
  TapKeys keys(encoding);
  std::vector<TimedKey> found;
  keys.feed(bytes_of(bytes), time, found);
  // A deadline still set means that an Esc or an unfinished sequence or character is held back.
  // Ending the wait by hand decides it without the test having to sleep.
  if (keys.deadline()) keys.stop_waiting(found);
  return found;
}

std::vector<TapAction> actions_of(const std::string& bytes,
                                  InputEncoding encoding = InputEncoding::utf8) {
  std::vector<TapAction> actions;
  for (const TimedKey& key : keys_of(bytes, encoding, {})) actions.push_back(tap_action(key.key));
  return actions;
}

TEST(TapKeys, WhatEachKeyDoes) {
  const struct {
    const char* name;
    std::string bytes;
    std::vector<TapAction> actions;
  } cases[] = {
      {"Space", " ", {tap}},
      {"a letter", "a", {tap}},
      {"Tab", "\t", {tap}},
      {"Ctrl+Z", "\x1a", {stop}},
      {"Ctrl+Backslash", "\x1c", {quit_signal}},
      {"Enter", "\r", {accept}},
      {"the keypad's Enter", "\x1bOM", {accept}},
      {"LF", "\n", {accept}},
      {"Esc, decided after its wait", "\x1b", {start_over}},
      {"Backspace as DEL", "\x7f", {start_over}},
      {"Backspace as BS", "\b", {start_over}},
      {"q", "q", {quit}},
      {"Q", "Q", {quit}},
      {"Ctrl+D", "\x04", {quit}},
      {"Ctrl+C as a byte", "\x03", {interrupt}},
      // A key's whole sequence is one tap, whatever the decoder makes of it.
      {"an arrow key", "\x1b[A", {tap}},
      {"an arrow key in application mode", "\x1bOB", {tap}},
      {"F5", "\x1b[15~", {tap}},
      {"Ctrl+Right", "\x1b[1;5C", {tap}},
      {"a key the decoder has no word for", "\x1b[57~", {tap}},
      {"a sequence too long to be a key", "\x1b[" + std::string(80, '1') + "~", {tap}},
      {"e acute in UTF-8", "\xc3\xa9", {tap}},
      {"a character beyond the code page", "\xe4\xb8\xad", {tap}},
      {"a byte that begins no character", "\xff", {tap}},
      // Alt with a key comes as Esc and the key: one tap, whatever the key.
      {"Alt+a",
       "\x1b"
       "a",
       {tap}},
      {"Alt+q", "\x1bq", {tap}},
      {"Alt+Space", "\x1b ", {tap}},
      {"Alt+Enter", "\x1b\r", {tap}},
      {"Alt+Backspace", "\x1b\x7f", {tap}},
      {"Alt+e acute", "\x1b\xc3\xa9", {tap}},
      {"Alt with a byte that begins no character", "\x1b\xff", {tap}},
      {"Esc, then Alt+a",
       "\x1b\x1b"
       "a",
       {start_over, tap}},
      {"Esc twice", "\x1b\x1b", {start_over, start_over}},
      // A sequence cut off after its introducer is one tap too.
      {"Esc [ cut off", "\x1b[", {tap}},
      {"Esc O cut off", "\x1bO", {tap}},
      {"Alt with Esc [ cut off", "\x1b\x1b[", {tap}},
      {"taps then Enter in one read", "  \r", {tap, tap, accept}},
  };
  for (const auto& c : cases) EXPECT_EQ(actions_of(c.bytes), c.actions) << c.name;
}

TEST(TapKeys, ACharacterIsOneTapHoweverItEnds) {
  // The bytes E2 82 begin a character of three bytes. Whatever comes instead of the third ends the
  // character as one tap and still counts as a key itself. After E0 a second byte must be at least
  // A0, so 85 is wrong, yet the pair stays one tap.
  const struct {
    const char* name;
    std::string bytes;
    std::vector<TapAction> actions;
  } cases[] = {
      {"an emoji", "\xf0\x9f\x8e\xb5", {tap}},
      {"cut off, decided after its wait", "\xe2\x82", {tap}},
      {"cut off by a Space", "\xe2\x82 ", {tap, tap}},
      {"cut off by Enter", "\xe2\x82\r", {tap, accept}},
      {"cut off by the next character", "\xe2\x82\xc3\xa9", {tap, tap}},
      {"cut off by Esc", "\xe2\x82\x1b", {tap, start_over}},
      {"a continuation out of range", "\xe0\x85", {tap}},
      {"a sequence cut off", "\x1b[1;", {tap}},
  };
  for (const auto& c : cases) EXPECT_EQ(actions_of(c.bytes), c.actions) << c.name;
}

TEST(TapKeys, TheLocaleSaysHowKeysBeyondASCIIAreEncoded) {
  const struct {
    const char* lc_all;
    const char* lang;
    InputEncoding encoding;
  } cases[] = {
      {nullptr, nullptr, InputEncoding::utf8},  // no locale: C
      {"C", nullptr, InputEncoding::utf8},
      {"POSIX", "de_DE.ISO-8859-1", InputEncoding::utf8},
      {"", "C.UTF-8", InputEncoding::utf8},
      {nullptr, "en_GB.utf8", InputEncoding::utf8},
      {nullptr, "de_DE.ISO-8859-1", InputEncoding::latin1},
      {"fr_FR@euro", nullptr, InputEncoding::latin1},
      {"en_US", nullptr, InputEncoding::latin1},
  };
  for (const auto& c : cases) {
    std::vector<std::string> environment;
    if (c.lc_all) environment.push_back(std::string("LC_ALL=") + c.lc_all);
    if (c.lang) environment.push_back(std::string("LANG=") + c.lang);
    EXPECT_EQ(key_encoding(environment, AsciiLocaleKeys::utf8), c.encoding)
        << (c.lc_all ? c.lc_all : "-") << " " << (c.lang ? c.lang : "-");
  }
}

TEST(TapKeys, BeyondASCIIEachByteIsAKeyInALocaleOfOneByteACharacter) {
  EXPECT_EQ(actions_of("\xc3\xa9", InputEncoding::latin1), (std::vector{tap, tap}));
  EXPECT_EQ(actions_of("\xa4", InputEncoding::latin1), (std::vector{tap}));
  EXPECT_EQ(actions_of("\x1b\xe9", InputEncoding::latin1), (std::vector{tap})) << "Alt+e acute";
}

TEST(TapKeys, AltWithAKeyIsTheKeyWithTheAltModifier) {
  // The terminal's keys say what was held: Esc and a character within the
  // wait are that character with Alt, as the decoder gives Alt+Enter.
  const struct {
    const char* name;
    std::string bytes;
    Key key;
  } cases[] = {
      {"Alt+q", "\x1bq", {KeyKind::character, 'q', {.alt = true}}},
      {"Alt+e acute", "\x1b\xc3\xa9", {KeyKind::character, U'\u00e9', {.alt = true}}},
      {"Alt+Enter", "\x1b\r", {KeyKind::enter, 0, {.alt = true}}},
  };
  for (const auto& c : cases) {
    TapKeys keys(InputEncoding::utf8);
    std::vector<TimedKey> found;
    keys.feed(bytes_of(c.bytes), at_ms(10), found);
    ASSERT_EQ(found.size(), 1u) << c.name;
    EXPECT_EQ(found[0].key, c.key) << c.name;
  }
}

TEST(TapKeys, AKeyHasTheTimeOfItsReadThoughAnEscWaits) {
  TapKeys keys(InputEncoding::utf8);
  std::vector<TimedKey> found;
  keys.feed(bytes_of(" "), at_ms(100), found);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].time, at_ms(100));
  EXPECT_FALSE(keys.deadline()) << "a plain key waits for nothing";

  // A lone Esc waits 40 ms for the rest of a sequence...
  found.clear();
  keys.feed(bytes_of("\x1b"), at_ms(200), found);
  EXPECT_TRUE(found.empty());
  EXPECT_EQ(keys.deadline(), at_ms(240));
  keys.feed({}, {}, found);
  EXPECT_EQ(keys.deadline(), at_ms(240)) << "a wait that a signal ended reads no byte";
  // ...and a key that comes meanwhile is Alt with that key, a tap with the
  // time the key came.
  keys.feed(bytes_of(" "), at_ms(215), found);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(tap_action(found[0].key), tap);
  EXPECT_EQ(found[0].time, at_ms(215));
  EXPECT_FALSE(keys.deadline());

  // A key read once the wait has run out follows an Esc of its own, even
  // when the Esc was not decided before the read.
  found.clear();
  keys.feed(bytes_of("\x1b"), at_ms(300), found);
  keys.feed(bytes_of("x"), at_ms(345), found);
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(tap_action(found[0].key), start_over);
  EXPECT_EQ(found[0].time, at_ms(300));
  EXPECT_EQ(tap_action(found[1].key), tap);
  EXPECT_EQ(found[1].time, at_ms(345));
}

TEST(TapKeys, ALoneEscIsDecidedWhenItsWaitRunsOut) {
  TapKeys keys(InputEncoding::utf8);
  std::vector<TimedKey> found;
  keys.feed(bytes_of("\x1b"), at_ms(10), found);
  ASSERT_TRUE(keys.deadline());
  keys.stop_waiting(found);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(tap_action(found[0].key), start_over);
  EXPECT_FALSE(keys.deadline());
}

TEST(TapKeys, TheSignalKeysTheTerminalWasSetToAreReadAsThose) {
  // As after stty intr ^X quit undef susp ^Y.
  const SignalCharacters signals{0x18, 0, 0x19};
  const auto actions = [&signals](const std::string& bytes) {
    TapKeys keys(InputEncoding::utf8, signals);
    std::vector<TimedKey> found;
    keys.feed(bytes_of(bytes), {}, found);
    std::vector<TapAction> done;
    for (const TimedKey& key : found) done.push_back(tap_action(key.key));
    return done;
  };
  EXPECT_EQ(actions("\x18"), (std::vector{interrupt}));
  EXPECT_EQ(actions("\x19"), (std::vector{stop}));
  EXPECT_EQ(actions("\x1c"), (std::vector{quit_signal})) << "Ctrl+Backslash keeps its own";
  EXPECT_EQ(actions("\x03"), (std::vector{interrupt})) << "Ctrl+C interrupts whatever the settings";
  EXPECT_EQ(actions(std::string(1, '\0')), (std::vector{tap}))
      << "a key that is off is no signal key";
}

TEST(TapKeys, TheAnswerToWhereTheCursorIsIsNoTapHoweverLate) {
  TapKeys keys(InputEncoding::utf8);
  // Must come before the bytes are fed, or the report would be taken for a key.
  keys.expect_cursor_report();
  std::vector<TimedKey> found;
  keys.feed(bytes_of(" \x1b[3;8R "), at_ms(500), found);
  // The report stood between the Spaces in one read, and neither of them is lost with it.
  EXPECT_EQ(found.size(), 2u) << "the two Spaces";
  EXPECT_EQ(keys.cursor_report(), (CursorPosition{3, 8}));
  // A second report is a key the decoder has no word for: a tap.
  found.clear();
  keys.feed(bytes_of("\x1b[3;8R"), at_ms(600), found);
  // One request covers one report, so the first has used it up.
  EXPECT_EQ(found.size(), 1u);
}

TEST(TapKeys, ASequenceSplitAcrossReadsIsOneTap) {
  TapKeys keys(InputEncoding::utf8);
  std::vector<TimedKey> found;
  keys.feed(bytes_of("\x1b["), at_ms(0), found);
  keys.feed(bytes_of("A"), at_ms(3), found);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(tap_action(found[0].key), tap);
  EXPECT_EQ(found[0].time, at_ms(3));
}

}  // namespace
}  // namespace bpm
