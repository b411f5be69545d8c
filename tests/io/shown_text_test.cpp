// User text in a message can never act on the terminal that shows it.
#include "io/shown_text.hpp"

#include <gtest/gtest.h>

#include <string>

namespace bpm {
namespace {

struct ShownCase {
  const char* what;
  std::string text;
  std::string shown;
};

TEST(ShownText, HostileBytesStandAsEscapes) {
  // The C0 case gives its length, 6, because a plain C string would end at the leading NUL.
  // Literals are split where a hex digit follows an escape: "\x9b2J" in one piece would take the 2
  // into the escape.
  const ShownCase cases[] = {
      {"plain text", "120 BPM", "120 BPM"},
      {"the window title and a clear", "--\x1b]2;PWNED\a\x1b[2J", "--\\x1b]2;PWNED\\x07\\x1b[2J"},
      {"every C0 control", std::string("\x00\x01\x09\x0a\x0d\x1f", 6),
       "\\x00\\x01\\x09\\x0a\\x0d\\x1f"},
      {"DEL", "a\x7f", "a\\x7f"},
      {"a raw 8-bit CSI",
       "\x9b"
       "2J",
       "\\x9b2J"},
      {"every raw C1 byte is invalid UTF-8", "\x80\x9f", "\\x80\\x9f"},
      {"C1 controls as UTF-8",
       "\xc2\x9b"
       "2J\xc2\x85",
       "\\u{9b}2J\\u{85}"},
      {"bidirectional controls",
       "\xe2\x80\xae"
       "evil\xe2\x81\xa6\xe2\x80\x8f\xd8\x9c",
       "\\u{202e}evil\\u{2066}\\u{200f}\\u{061c}"},
      {"format characters that show nothing",
       "\xef\xbb\xbf"
       "1\xe2\x80\x8b"
       "2\xe2\x80\x8c\xe2\x80\x8d\xe2\x81\xa0\xc2\xad"
       "0",
       "\\u{feff}1\\u{200b}2\\u{200c}\\u{200d}\\u{2060}\\u{ad}0"},
      {"separators that break a line unseen",
       "1\xe2\x80\xa8"
       "2\xe2\x80\xa9",
       "1\\u{2028}2\\u{2029}"},
      {"interlinear annotation marks", "\xef\xbf\xb9\xef\xbf\xba\xef\xbf\xbb",
       "\\u{fff9}\\u{fffa}\\u{fffb}"},
      {"tag characters",
       "\xf3\xa0\x80\x81"
       "a\xf3\xa0\x81\xbf",
       "\\u{e0001}a\\u{e007f}"},
      {"their neighbours pass", "\xe2\x80\x8a\xe2\x80\x90\xef\xbf\xbc\xf3\xa0\x82\x80",
       "\xe2\x80\x8a\xe2\x80\x90\xef\xbf\xbc\xf3\xa0\x82\x80"},
      {"valid UTF-8 passes", "é½ü—𝄞", "é½ü—𝄞"},
      {"an overlong form", "\xc0\xaf", "\\xc0\\xaf"},
      {"a surrogate", "\xed\xa0\x80", "\\xed\\xa0\\x80"},
      {"beyond U+10FFFF", "\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},
      {"a sequence cut short", "\xe2\x80", "\\xe2\\x80"},
      {"a lone continuation byte", "1\xbf", "1\\xbf"},
  };
  for (const ShownCase& c : cases) {
    EXPECT_EQ(ShownText(c.text, true).view(), c.shown) << c.what;
  }
}

TEST(ShownText, OutsideAUtf8LocaleEveryByteBeyondAsciiIsEscaped) {
  // A terminal in an 8-bit mode reads 0x9B in "\xc3\x9b" as CSI.
  EXPECT_EQ(ShownText("\xc3\x9b"
                      "é",
                      false)
                .view(),
            "\\xc3\\x9b\\xc3\\xa9");
  EXPECT_EQ(ShownText("120", false).view(), "120");
}

TEST(ShownText, AtMost64CharactersThenAnEllipsis) {
  EXPECT_EQ(ShownText(std::string(64, '0'), true).view(), std::string(64, '0'));
  // The ellipsis comes on top of the 64 characters: 65 zeros give 67 characters, while exactly 64
  // get no ellipsis.
  EXPECT_EQ(ShownText(std::string(65, '0'), true).view(), std::string(64, '0') + "...");
  // Characters count, not bytes: 64 escaped bytes and 64 two-byte letters.
  const std::string escapes(300, '\x1b');
  std::string expected;
  for (int i = 0; i < 64; ++i) expected += "\\x1b";
  EXPECT_EQ(ShownText(escapes, true).view(), expected + "...");
  std::string letters;
  for (int i = 0; i < 70; ++i) letters += "é";
  // Each é takes two bytes, so the 64 letters kept are the first 128 of 140 bytes.
  EXPECT_EQ(ShownText(letters, true).view(), letters.substr(0, 128) + "...");
  // The longest escapes fill the room exactly.
  std::string bidi;
  for (int i = 0; i < 80; ++i) bidi += "\xe2\x81\xa9";
  std::string bidi_shown;
  for (int i = 0; i < 64; ++i) bidi_shown += "\\u{2069}";
  EXPECT_EQ(ShownText(bidi, true).view(), bidi_shown + "...");
  std::string tags;
  for (int i = 0; i < 80; ++i) tags += "\xf3\xa0\x81\xbf";
  std::string tags_shown;
  for (int i = 0; i < 64; ++i) tags_shown += "\\u{e007f}";
  EXPECT_EQ(ShownText(tags, true).view(), tags_shown + "...");
}

TEST(CharacterCount, AValidSequenceIsOneCharacterAndEveryOtherByteOne) {
  EXPECT_EQ(character_count("", true), 0u);
  EXPECT_EQ(character_count("120", true), 3u);
  // The zero-width space counts as one although it would be shown as an escape: the count is of
  // input characters, not of columns or output.
  EXPECT_EQ(character_count("é𝄞\xe2\x80\x8b", true), 3u);
  // The cut-off E2 80 counts as two, then 1, BF, C0 and AF add one each, which makes six.
  EXPECT_EQ(character_count("\xe2\x80"
                            "1\xbf\xc0\xaf",
                            true),
            6u);
  // Outside UTF-8 the bytes count: two for é and four for the clef.
  EXPECT_EQ(character_count("é𝄞", false), 6u);
}

}  // namespace
}  // namespace bpm
