// The terminal's bytes as the key words of the form's PC keyboard: the key
// decoder, and the PC keyboard's word for each key it delivers.
#include "terminal/key_decoder.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pc/pc_keyboard.hpp"

namespace bpm {
namespace {

using Keys = std::vector<std::uint16_t>;

/// The decoder with each key it delivers as the PC keyboard's key word; a
/// key without one is left out, as the form's keyboard leaves it out.
class PcKeyDecoder {
 public:
  explicit PcKeyDecoder(InputEncoding encoding = InputEncoding::utf8) : decoder_(encoding) {}

  Keys feed(std::span<const std::uint8_t> bytes) { return words(decoder_.feed(bytes)); }
  Keys stop_waiting() { return words(decoder_.stop_waiting()); }
  bool waiting_for_more() const { return decoder_.waiting_for_more(); }
  void expect_cursor_report() { decoder_.expect_cursor_report(); }
  std::optional<CursorPosition> cursor_report() const { return decoder_.cursor_report(); }

 private:
  static Keys words(const std::vector<Key>& keys) {
    Keys found;
    for (const Key& key : keys) {
      if (const std::optional<std::uint16_t> word = key_word(key)) found.push_back(*word);
    }
    return found;
  }

  KeyDecoder decoder_;
};

std::span<const std::uint8_t> bytes_of(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

/// Everything the bytes give, `read_size` of them to a read, once the wait
/// for more has run out.
Keys decode_in_reads(PcKeyDecoder& decoder, std::string_view text, std::size_t read_size) {
  Keys keys;
  for (std::size_t at = 0; at < text.size(); at += read_size) {
    const Keys got = decoder.feed(bytes_of(text.substr(at, read_size)));
    keys.insert(keys.end(), got.begin(), got.end());
  }
  const Keys rest = decoder.stop_waiting();
  keys.insert(keys.end(), rest.begin(), rest.end());
  return keys;
}

/// Everything the bytes give once the wait for more has run out.
Keys decode_all(std::string_view text, InputEncoding encoding = InputEncoding::utf8) {
  PcKeyDecoder decoder(encoding);
  return decode_in_reads(decoder, text, text.size() + 1);
}

/// The same, with every byte read on its own.
Keys decode_bytewise(std::string_view text) {
  PcKeyDecoder decoder;
  return decode_in_reads(decoder, text, 1);
}

struct Case {
  std::string_view bytes;
  Keys keys;
  std::string_view what;
};

using namespace std::string_view_literals;

const Case kCases[] = {
    // Characters with the scan codes of their keys.
    {"a", {0x1E61}, "a"},
    {"A", {0x1E41}, "Shift+A"},
    {"1", {0x0231}, "1"},
    {" ", {0x3920}, "space"},
    {"!", {0x0221}, "Shift+1"},
    {"~", {0x297E}, "tilde"},
    {"/", {0x352F}, "slash"},
    {"12\r", {0x0231, 0x0332, 0x1C0D}, "typed line"},
    // Control bytes.
    {"\r", {0x1C0D}, "Enter"},
    {"\n", {0x1C0D}, "Enter as LF: Ctrl+J, keypad Enter under tmux"},
    {"12\n", {0x0231, 0x0332, 0x1C0D}, "typed line ended by LF"},
    {"\x7f", {0x0E08}, "Backspace as DEL"},
    {"\b", {0x0E08}, "Backspace as BS"},
    {"\t", {0x0F09}, "Tab"},
    {"\x1b", {0x011B}, "lone Esc"},
    {"\x03", {0x2E03}, "Ctrl+C"},
    {"\x1a", {0x2C1A}, "Ctrl+Z"},
    {"\x1c", {0x2B1C}, "Ctrl+Backslash"},
    {"\x13", {0x1F13}, "Ctrl+S"},
    {"\x11", {0x1011}, "Ctrl+Q"},
    {"\0"sv, {0x0300}, "Ctrl+Space"},
    // The cursor block in its xterm, VT220, rxvt and Linux console forms.
    {"\x1b[D", {0x4B00}, "Left"},
    {"\x1bOD", {0x4B00}, "Left, application mode"},
    {"\x1b[C", {0x4D00}, "Right"},
    {"\x1b[A", {0x4800}, "Up"},
    {"\x1b[B", {0x5000}, "Down"},
    {"\x1b[H", {0x4700}, "Home"},
    {"\x1bOH", {0x4700}, "Home, application mode"},
    {"\x1b[1~", {0x4700}, "Home, VT220 and Linux console"},
    {"\x1b[7~", {0x4700}, "Home, rxvt"},
    {"\x1b[F", {0x4F00}, "End"},
    {"\x1b[4~", {0x4F00}, "End, VT220 and Linux console"},
    {"\x1b[8~", {0x4F00}, "End, rxvt"},
    {"\x1b[5~", {0x4900}, "Page Up"},
    {"\x1b[6~", {0x5100}, "Page Down"},
    {"\x1b[2~", {0x5200}, "Insert"},
    {"\x1b[3~", {0x5300}, "Delete"},
    // Function keys.
    {"\x1bOP", {0x3B00}, "F1"},
    {"\x1b[11~", {0x3B00}, "F1, rxvt"},
    {"\x1b[[A", {0x3B00}, "F1, Linux console"},
    {"\x1bOQ", {0x3C00}, "F2"},
    {"\x1bOS", {0x3E00}, "F4"},
    {"\x1b[15~", {0x3F00}, "F5"},
    {"\x1b[[E", {0x3F00}, "F5, Linux console"},
    {"\x1b[17~", {0x4000}, "F6"},
    {"\x1b[21~", {0x4400}, "F10"},
    {"\x1b[23~", {0x8500}, "F11"},
    {"\x1b[24~", {0x8600}, "F12"},
    // Modifiers as xterm numbers them; Alt before Ctrl before Shift.
    {"\x1b[1;5D", {0x7300}, "Ctrl+Left"},
    {"\x1b[1;2D", {0x4B00}, "Shift+Left is Left"},
    {"\x1b[1;3D", {0x9B00}, "Alt+Left"},
    {"\x1b[1;7D", {0x9B00}, "Ctrl+Alt+Left"},
    {"\x1b[1;5A", {0x8D00}, "Ctrl+Up"},
    {"\x1b[1;5H", {0x7700}, "Ctrl+Home"},
    {"\x1b[3;5~", {0x9300}, "Ctrl+Delete"},
    {"\x1b[6;3~", {0xA100}, "Alt+Page Down"},
    {"\x1b[1;2P", {0x5400}, "Shift+F1"},
    {"\x1b[1;5P", {0x5E00}, "Ctrl+F1"},
    {"\x1b[1;3S", {0x6B00}, "Alt+F4"},
    {"\x1b[1;5R", {0x6000}, "Ctrl+F3, also a cursor report not asked for"},
    {"\x1b[15;2~", {0x5800}, "Shift+F5"},
    {"\x1b[24;5~", {0x8A00}, "Ctrl+F12"},
    {"\x1b[23;3~", {0x8B00}, "Alt+F11"},
    {"\x1b[24;2~", {0x8800}, "Shift+F12"},
    {"\x1bO5D", {0x7300}, "Ctrl+Left, older xterm"},
    {"\x1bO2P", {0x5400}, "Shift+F1, older xterm"},
    {"\x1bO1;2P", {0x5400}, "Shift+F1, older VTE"},
    {"\x1bO1;5D", {0x7300}, "Ctrl+Left, older VTE"},
    {"\x1bO2;5D", {}, "SS3 with a first parameter other than 1"},
    {"\x1bO?5Da", {0x1E61}, "SS3 with a private parameter, then a"},
    // rxvt's modifier forms.
    {"\x1b[a", {0x4800}, "Shift+Up, rxvt"},
    {"\x1bOd", {0x7300}, "Ctrl+Left, rxvt"},
    {"\x1b[3^", {0x9300}, "Ctrl+Delete, rxvt"},
    {"\x1b[11^", {0x5E00}, "Ctrl+F1, rxvt"},
    {"\x1b[2$", {0x5200}, "Shift+Insert, rxvt"},
    {"\x1b[7@", {0x7700}, "Ctrl+Shift+Home, rxvt"},
    {"\x1b\x1b[A", {0x9800}, "Alt+Up, rxvt"},
    // The Linux console's shifted function keys.
    {"\x1b[25~", {0x5400}, "Shift+F1, Linux console"},
    {"\x1b[34~", {0x5B00}, "Shift+F8, Linux console"},
    // Other keys with sequences.
    {"\x1b[Z", {0x0F00}, "Shift+Tab"},
    {"\x1bOM", {0x1C0D}, "keypad Enter"},
    {"\x1bOp", {0x5230}, "keypad 0"},
    // Esc before a printable character is Esc and then the character: what a
    // multiplexer sends for Esc and a quick key, and what Alt with it sends.
    {"\x1b"
     "a",
     {0x011B, 0x1E61},
     "Esc then a (Alt+A)"},
    {"\x1b"
     "A",
     {0x011B, 0x1E41},
     "Esc then A (Alt+Shift+A)"},
    {"\x1bz", {0x011B, 0x2C7A}, "Esc then z (Alt+Z)"},
    {"\x1b"
     "1",
     {0x011B, 0x0231},
     "Esc then 1 (Alt+1)"},
    {"\x1b"
     "0",
     {0x011B, 0x0B30},
     "Esc then 0 (Alt+0)"},
    {"\x1b"
     "90\r",
     {0x011B, 0x0A39, 0x0B30, 0x1C0D},
     "Esc and 9 at once, as a multiplexer sends them"},
    {"\x1b-", {0x011B, 0x0C2D}, "Esc then - (Alt+-)"},
    {"\x1b=", {0x011B, 0x0D3D}, "Esc then = (Alt+=)"},
    {"\x1b ", {0x011B, 0x3920}, "Esc then space (Alt+Space)"},
    {"\x1b~", {0x011B, 0x297E}, "Esc then tilde"},
    // Alt with a key that sends a control byte.
    {"\x1b\x7f", {0x0E00}, "Alt+Backspace"},
    {"\x1b\b", {0x0E00}, "Alt+Backspace as BS"},
    {"\x1b\t", {0xA500}, "Alt+Tab"},
    {"\x1b\r", {0x1C00}, "Alt+Enter"},
    {"\x1b\n", {0x1C00}, "Alt+Enter as LF"},
    {"\x1b\x01", {0x1E00}, "Ctrl+Alt+A"},
    // The introducer of a sequence alone, once the wait has run out.
    {"\x1b[", {0x011B, 0x1A5B}, "Esc then [ alone"},
    {"\x1bO", {0x011B, 0x184F}, "Esc then O alone"},
    {"\x1b\x1b[", {0x011B, 0x011B, 0x1A5B}, "Esc twice then [ alone"},
    {"\x1b\x1b", {0x011B, 0x011B}, "Esc twice"},
    {"\x1b\x1b"
     "a",
     {0x011B, 0x011B, 0x1E61},
     "Esc twice then a"},
    {"\x1b\x1b\x1b[A", {0x011B, 0x9800}, "Esc, then Alt+Up, rxvt"},
    {"\x1b\x1bOP", {0x6800}, "Alt+F1, rxvt"},
    {"\x1b\x1b[[A", {0x6800}, "Alt+F1, Linux console under an Alt prefix"},
    {"a\x1b", {0x1E61, 0x011B}, "a then Esc"},
    // Characters of code page 437, scan code 0.
    {"é", {0x0082}, "e acute"},
    {"ü", {0x0081}, "u umlaut"},
    {"£", {0x009C}, "pound"},
    {"½", {0x00AB}, "one half"},
    {"░", {0x00B0}, "light shade"},
    {"☺", {0x0001}, "smiling face"},
    {"β", {0x00E1}, "beta as sharp s"},
    {"\x1b"
     "é",
     {0x011B, 0x0082},
     "Esc then e acute (Alt+e acute)"},
    // Unknown sequences and characters are swallowed whole.
    {"€", {}, "euro sign"},
    {"😀", {}, "four-byte character"},
    {"\x1b[200~", {}, "paste start"},
    {"\x1b[?1;2c", {}, "device attributes"},
    {"\x1b[16;38R", {}, "cursor report"},
    {"\x1b[99~", {}, "unknown numbered key"},
    {"\x1b[I", {}, "focus in"},
    {"\x1b[1;5E", {}, "keypad 5"},
    {"\x1b[1;2", {}, "cut-off sequence"},
    {"\x1b[[", {}, "cut-off Linux console key"},
    {"\x1b[[1A", {0x0231, 0x1E41}, "Linux console key broken by a digit"},
    {"\x1b[1;5\r", {0x1C0D}, "sequence cut short by Enter"},
    {"\xff", {}, "stray byte"},
    {"\xc3", {}, "cut-off character"},
    {"\xe2\x94", {}, "cut-off three-byte character"},
    {"\xc3"
     "a",
     {0x1E61},
     "broken character before a"},
    {"\x1b[\x1b[A", {0x4800}, "sequence cut short by another"},
    {"\x1b[1;2x7", {0x0837}, "unknown sequence, then 7"},
};

TEST(KeyDecoder, TableOfSequences) {
  for (const Case& c : kCases) {
    EXPECT_EQ(decode_all(c.bytes), c.keys) << c.what;
  }
}

TEST(KeyDecoder, BytesReadOneByOneGiveTheSameKeys) {
  for (const Case& c : kCases) {
    EXPECT_EQ(decode_bytewise(c.bytes), c.keys) << c.what;
  }
}

TEST(KeyDecoder, ACompleteSequenceNeedsNoWait) {
  PcKeyDecoder decoder;
  EXPECT_EQ(decoder.feed(bytes_of("\x1b")), Keys{});
  EXPECT_TRUE(decoder.waiting_for_more());
  EXPECT_EQ(decoder.feed(bytes_of("[")), Keys{});
  EXPECT_EQ(decoder.feed(bytes_of("D")), Keys{0x4B00});
  EXPECT_FALSE(decoder.waiting_for_more());
}

TEST(KeyDecoder, ALoneEscIsDecidedWhenTheWaitRunsOut) {
  PcKeyDecoder decoder;
  EXPECT_EQ(decoder.feed(bytes_of("12\x1b")), (Keys{0x0231, 0x0332}));
  EXPECT_TRUE(decoder.waiting_for_more());
  EXPECT_EQ(decoder.stop_waiting(), Keys{0x011B});
  EXPECT_FALSE(decoder.waiting_for_more());
  // After the wait a new Esc starts afresh.
  EXPECT_EQ(decoder.feed(bytes_of("\x1b[C")), Keys{0x4D00});
}

TEST(KeyDecoder, AnOverlongSequenceIsSkippedToItsEnd) {
  PcKeyDecoder decoder;
  Keys keys = decoder.feed(bytes_of("\x1b[1"));
  for (int i = 0; i < 20; ++i) {
    const Keys got = decoder.feed(bytes_of("1111111111;"));
    keys.insert(keys.end(), got.begin(), got.end());
  }
  const Keys got = decoder.feed(bytes_of("~a"));
  keys.insert(keys.end(), got.begin(), got.end());
  EXPECT_EQ(keys, Keys{0x1E61});
}

TEST(KeyDecoder, AnOverlongSequenceIsDroppedHoweverItsBytesArrive) {
  // A key's own sequence padded far past anything a terminal sends.
  const std::string padded = "\x1b[1" + std::string(95, ';') + "9Ca";
  EXPECT_EQ(decode_all(padded), Keys{0x1E61});
  EXPECT_EQ(decode_bytewise(padded), Keys{0x1E61});
  const std::string long_ss3 = "\x1bO" + std::string(70, '5') + "Pa";
  EXPECT_EQ(decode_all(long_ss3), Keys{0x1E61});
  EXPECT_EQ(decode_bytewise(long_ss3), Keys{0x1E61});
  // A CSI sequence goes on through its intermediate bytes, wherever it is cut.
  const std::string with_intermediates = "\x1b[" + std::string(70, '1') + " !~b";
  EXPECT_EQ(decode_all(with_intermediates), Keys{0x3062});
  EXPECT_EQ(decode_bytewise(with_intermediates), Keys{0x3062});
}

TEST(KeyDecoder, TheAskedCursorReportIsNoKeyHoweverLateItComes) {
  const struct {
    std::string bytes;
    Keys keys;
    std::optional<CursorPosition> report;
    std::string_view what;
  } cases[] = {
      {"1\x1b[12;40R2", {0x0231, 0x0332}, CursorPosition{12, 40}, "among typed keys"},
      {"\x1b[1;5R", {}, CursorPosition{1, 5}, "one that looks like Ctrl+F3"},
      {"\x1b[A\x1b[1;1R", {0x4800}, CursorPosition{1, 1}, "after a key with a sequence"},
      {"\x1b[3;7R\x1b[1;5R", {0x6000}, CursorPosition{3, 7}, "once: a second is Ctrl+F3"},
      {"\x1b[0;0R", {}, CursorPosition{1, 1}, "zeros as the first row and column"},
      {"\x1b[5;", {}, std::nullopt, "cut off"},
      {"\x1b[1R", {0x3D00}, std::nullopt, "no column: F3"},
      {"\x1b[;5R", {}, std::nullopt, "no row"},
      {"\x1b[?1;5R", {}, std::nullopt, "a private parameter"},
      {"\x1b\x1b[1;5R", {0x6A00}, std::nullopt, "under an Alt prefix: Ctrl+Alt+F3"},
      {"\x1b[1" + std::string(70, '0') + ";5R", {}, std::nullopt, "overlong: dropped"},
  };
  for (const auto& c : cases) {
    for (const std::size_t read_size : {c.bytes.size(), std::size_t{1}}) {
      PcKeyDecoder decoder;
      decoder.expect_cursor_report();
      EXPECT_EQ(decode_in_reads(decoder, c.bytes, read_size), c.keys)
          << c.what << ", " << read_size;
      EXPECT_EQ(decoder.cursor_report(), c.report) << c.what << ", " << read_size;
    }
  }
}

TEST(KeyDecoder, OneByteCharactersInALatin1Locale) {
  EXPECT_EQ(decode_all("\xe9", InputEncoding::latin1), Keys{0x0082});
  EXPECT_EQ(decode_all("\xa3"
                       "a",
                       InputEncoding::latin1),
            (Keys{0x009C, 0x1E61}));
  EXPECT_EQ(decode_all("\x80", InputEncoding::latin1), Keys{});
}

TEST(KeyDecoder, EveryByteStringEndsWithNothingHeld) {
  // Every prefix of every case, as the end of the input: nothing stays held
  // and nothing is left undecided.
  for (const Case& c : kCases) {
    for (std::size_t length = 1; length <= c.bytes.size(); ++length) {
      PcKeyDecoder decoder;
      decoder.feed(bytes_of(c.bytes.substr(0, length)));
      decoder.stop_waiting();
      EXPECT_FALSE(decoder.waiting_for_more()) << c.what << " cut at " << length;
    }
  }
}

}  // namespace
}  // namespace bpm
