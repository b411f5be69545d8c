#include "platform/key_decoder.hpp"

#include <algorithm>
#include <array>

#include "platform/cp437.hpp"
#include "platform/pc_keyboard.hpp"

namespace bpm {

namespace {

constexpr std::uint8_t kEsc = 0x1B;
constexpr std::uint16_t kEscapeKeyWord = 0x011B;
/// Held bytes beyond this are no key the program could know: the sequence is
/// dropped and the rest of it skipped as it arrives.
constexpr std::size_t kLongestHeld = 64;

/// A key as an escape sequence names it: an extended key with the modifiers
/// the sequence itself implies, or a fixed key word.
struct NamedKey {
  bool extended = true;
  ExtendedKey key = ExtendedKey::f1;
  Modifiers implied{};
  std::uint16_t key_word = 0;
};

constexpr Modifiers kNone{};
constexpr Modifiers kShift{.shift = true};
constexpr Modifiers kCtrl{.ctrl = true};
constexpr Modifiers kCtrlShift{.shift = true, .ctrl = true};

constexpr NamedKey ext(ExtendedKey key, Modifiers implied = kNone) {
  return {true, key, implied, 0};
}
constexpr NamedKey fixed(std::uint16_t key_word) {
  return {false, ExtendedKey::f1, kNone, key_word};
}

struct FinalKey {
  std::uint8_t final;
  NamedKey key;
};
struct NumberedKey {
  int number;
  NamedKey key;
};

using enum ExtendedKey;

// ESC [ x, and ESC [ 1 ; m x with the xterm modifier number m.
constexpr FinalKey kCsiFinalKeys[] = {
    {'A', ext(up)},
    {'B', ext(down)},
    {'C', ext(right)},
    {'D', ext(left)},
    {'H', ext(home)},
    {'F', ext(end)},
    {'P', ext(f1)},
    {'Q', ext(f2)},
    {'R', ext(f3)},
    {'S', ext(f4)},
    {'Z', fixed(kBackTabKeyWord)},
    {'a', ext(up, kShift)},  // rxvt: Shift with the arrows
    {'b', ext(down, kShift)},
    {'c', ext(right, kShift)},
    {'d', ext(left, kShift)},
};

// ESC [ n ~ and ESC [ n ; m ~ (xterm, VT220, Linux console); rxvt ends them
// with $ for Shift, ^ for Ctrl and @ for both.
constexpr NumberedKey kCsiNumberedKeys[] = {
    {1, ext(home)},
    {2, ext(insert)},
    {3, ext(del)},
    {4, ext(end)},
    {5, ext(page_up)},
    {6, ext(page_down)},
    {7, ext(home)},
    {8, ext(end)},
    {11, ext(f1)},
    {12, ext(f2)},
    {13, ext(f3)},
    {14, ext(f4)},
    {15, ext(f5)},
    {17, ext(f6)},
    {18, ext(f7)},
    {19, ext(f8)},
    {20, ext(f9)},
    {21, ext(f10)},
    {23, ext(f11)},
    {24, ext(f12)},
    // The Linux console's Shift+F1 to Shift+F8, a VT220's F13 to F20.
    {25, ext(f1, kShift)},
    {26, ext(f2, kShift)},
    {28, ext(f3, kShift)},
    {29, ext(f4, kShift)},
    {31, ext(f5, kShift)},
    {32, ext(f6, kShift)},
    {33, ext(f7, kShift)},
    {34, ext(f8, kShift)},
};

// ESC O x: cursor keys and keypad in application mode, xterm's F1 to F4,
// rxvt's Ctrl with the arrows. The keypad gives what a PC keypad gives with
// Num Lock on.
constexpr FinalKey kSs3FinalKeys[] = {
    {'A', ext(up)},           {'B', ext(down)},        {'C', ext(right)},
    {'D', ext(left)},         {'H', ext(home)},        {'F', ext(end)},
    {'P', ext(f1)},           {'Q', ext(f2)},          {'R', ext(f3)},
    {'S', ext(f4)},           {'a', ext(up, kCtrl)},   {'b', ext(down, kCtrl)},
    {'c', ext(right, kCtrl)}, {'d', ext(left, kCtrl)}, {'M', fixed(0x1C0D)},  // Enter
    {'X', fixed(0x0D3D)},                                                     // =
    {'j', fixed(0x372A)},                                                     // *
    {'k', fixed(0x4E2B)},                                                     // +
    {'l', fixed(0x332C)},                                                     // ,
    {'m', fixed(0x4A2D)},                                                     // -
    {'n', fixed(0x532E)},                                                     // .
    {'o', fixed(0x352F)},                                                     // /
    {'p', fixed(0x5230)},     {'q', fixed(0x4F31)},    {'r', fixed(0x5032)},  // 0 1 2
    {'s', fixed(0x5133)},     {'t', fixed(0x4B34)},    {'u', fixed(0x4C35)},  // 3 4 5
    {'v', fixed(0x4D36)},     {'w', fixed(0x4737)},    {'x', fixed(0x4838)},  // 6 7 8
    {'y', fixed(0x4939)},                                                     // 9
};

// ESC [ [ x: the Linux console's F1 to F5.
constexpr FinalKey kLinuxConsoleKeys[] = {
    {'A', ext(f1)}, {'B', ext(f2)}, {'C', ext(f3)}, {'D', ext(f4)}, {'E', ext(f5)},
};

template <std::size_t N>
const NamedKey* find_final(const FinalKey (&table)[N], std::uint8_t final) {
  const auto found = std::find_if(std::begin(table), std::end(table),
                                  [final](const FinalKey& entry) { return entry.final == final; });
  return found == std::end(table) ? nullptr : &found->key;
}

const NamedKey* find_numbered(int number) {
  const auto found =
      std::find_if(std::begin(kCsiNumberedKeys), std::end(kCsiNumberedKeys),
                   [number](const NumberedKey& entry) { return entry.number == number; });
  return found == std::end(kCsiNumberedKeys) ? nullptr : &found->key;
}

/// The xterm modifier parameter: 1 plus Shift 1, Alt 2, Ctrl 4, Meta 8.
Modifiers xterm_modifiers(int parameter) {
  if (parameter < 2) return kNone;
  const int bits = parameter - 1;
  return {
      .shift = (bits & 1) != 0, .alt = (bits & 2) != 0 || (bits & 8) != 0, .ctrl = (bits & 4) != 0};
}

Modifiers combined(Modifiers a, Modifiers b) {
  return {a.shift || b.shift, a.alt || b.alt, a.ctrl || b.ctrl};
}

DecodedKey key(std::uint16_t key_word, std::size_t length) {
  return {DecodedKey::Kind::key, length, key_word};
}
DecodedKey ignored(std::size_t length) {
  return {DecodedKey::Kind::ignored, length, 0};
}
DecodedKey need_more() {
  return {DecodedKey::Kind::need_more, 0, 0};
}

DecodedKey named(const NamedKey* name, Modifiers modifiers, std::size_t length) {
  if (name == nullptr) return ignored(length);
  if (!name->extended) return key(name->key_word, length);
  return key(extended_key_word(name->key, combined(name->implied, modifiers)), length);
}

bool is_final_byte(std::uint8_t b) {
  return b >= 0x40 && b <= 0x7E;
}

/// The numeric parameters of a sequence as keys send them: digits with
/// semicolons between; only the first two count.
struct Parameters {
  std::array<int, 2> values{};
  /// How many semicolons came: the index of the parameter being read.
  std::size_t count = 0;

  /// Takes b when it is a digit or a semicolon.
  bool take(std::uint8_t b) {
    if (b == ';') {
      ++count;
      return true;
    }
    if (b < '0' || b > '9') return false;
    if (count < values.size()) values[count] = std::min(values[count] * 10 + (b - '0'), 9999);
    return true;
  }
};

/// An escape sequence after ESC [; `start` is the index after the [.
DecodedKey decode_csi(std::span<const std::uint8_t> bytes, std::size_t start, Modifiers alt) {
  std::size_t i = start;
  if (i < bytes.size() && bytes[i] == '[') {
    if (i + 1 >= bytes.size()) return need_more();
    const std::uint8_t final = bytes[i + 1];
    if (!is_final_byte(final)) return ignored(i + 1);
    return named(find_final(kLinuxConsoleKeys, final), alt, i + 2);
  }
  Parameters p;
  bool plain = true;  // only digits and semicolons, as keys send them
  bool intermediates = false;
  for (; i < bytes.size(); ++i) {
    const std::uint8_t b = bytes[i];
    if (p.take(b)) {
      continue;
    } else if (b >= 0x30 && b <= 0x3F) {
      plain = false;
    } else if (b >= 0x20 && b <= 0x2F) {
      if (plain && !intermediates && b == '$') {
        return named(find_numbered(p.values[0]), combined(alt, kShift), i + 1);
      }
      intermediates = true;
    } else if (is_final_byte(b)) {
      const std::size_t length = i + 1;
      if (!plain || intermediates) return ignored(length);
      const Modifiers given = combined(alt, xterm_modifiers(p.count >= 1 ? p.values[1] : 0));
      switch (b) {
        case '~':
          return named(find_numbered(p.values[0]), given, length);
        case '^':
          return named(find_numbered(p.values[0]), combined(alt, kCtrl), length);
        case '@':
          return named(find_numbered(p.values[0]), combined(alt, kCtrlShift), length);
        default:
          // Keys with a letter carry 1 before their modifier; anything else
          // (a cursor position report, say) is no key.
          if (p.count >= 1 && p.values[0] != 1) return ignored(length);
          return named(find_final(kCsiFinalKeys, b), given, length);
      }
    } else {
      // A control byte cuts the sequence short; it is a key of its own.
      return ignored(i);
    }
  }
  return need_more();
}

/// An escape sequence after ESC O; `start` is the index after the O. The
/// modifier comes alone (ESC O 2 P) or after a 1 (ESC O 1 ; 2 P); any other
/// parameter or intermediate byte makes it no key, dropped whole.
DecodedKey decode_ss3(std::span<const std::uint8_t> bytes, std::size_t start, Modifiers alt) {
  Parameters p;
  bool plain = true;
  for (std::size_t i = start; i < bytes.size(); ++i) {
    const std::uint8_t b = bytes[i];
    if (p.take(b)) {
      continue;
    } else if (b >= 0x20 && b <= 0x3F) {
      plain = false;
    } else if (is_final_byte(b)) {
      if (!plain || p.count > 1 || (p.count == 1 && p.values[0] != 1)) return ignored(i + 1);
      const int modifier = p.count == 1 ? p.values[1] : p.values[0];
      return named(find_final(kSs3FinalKeys, b), combined(alt, xterm_modifiers(modifier)), i + 1);
    } else {
      return ignored(i);
    }
  }
  return need_more();
}

/// The sequence whose introducer ([ or O) stands at `introducer`.
DecodedKey decode_sequence(std::span<const std::uint8_t> bytes, std::size_t introducer,
                           Modifiers alt) {
  return bytes[introducer] == '[' ? decode_csi(bytes, introducer + 1, alt)
                                  : decode_ss3(bytes, introducer + 1, alt);
}

/// A character beyond ASCII at `start`, as its code page 437 byte.
DecodedKey decode_character(std::span<const std::uint8_t> bytes, std::size_t start,
                            bool more_may_follow, InputEncoding encoding) {
  const std::uint8_t lead = bytes[start];
  char32_t character = lead;
  std::size_t length = 1;
  if (encoding == InputEncoding::utf8) {
    std::uint8_t low = 0x80, high = 0xBF;  // the range of the first continuation byte
    if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
      character = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      character = lead & 0x0F;
      if (lead == 0xE0) low = 0xA0;   // no overlong forms
      if (lead == 0xED) high = 0x9F;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      character = lead & 0x07;
      if (lead == 0xF0) low = 0x90;
      if (lead == 0xF4) high = 0x8F;
    } else {
      return ignored(start + 1);
    }
    for (std::size_t i = 1; i < length; ++i) {
      if (start + i >= bytes.size()) return more_may_follow ? need_more() : ignored(bytes.size());
      const std::uint8_t b = bytes[start + i];
      if (b < low || b > high) return ignored(start + i);
      character = character << 6 | (b & 0x3F);
      low = 0x80;
      high = 0xBF;
    }
  }
  const std::optional<std::uint8_t> byte = cp437_from_unicode(character);
  if (!byte) return ignored(start + length);
  // Characters beyond ASCII have no key of their own: scan code 0.
  return key(*byte, start + length);
}

/// A sequence longer than the decoder ever holds is dropped whole, however
/// its bytes arrived: at once, or over several reads.
DecodedKey held_at_most(DecodedKey sequence) {
  if (sequence.kind == DecodedKey::Kind::key && sequence.length > kLongestHeld) {
    return ignored(sequence.length);
  }
  return sequence;
}

DecodedKey decode_escape(std::span<const std::uint8_t> bytes, bool more_may_follow,
                         InputEncoding encoding) {
  constexpr Modifiers kAlt{.alt = true};
  if (bytes.size() == 1) return more_may_follow ? need_more() : key(kEscapeKeyWord, 1);
  const std::uint8_t second = bytes[1];
  if (second == '[' || second == 'O') {
    const DecodedKey sequence = held_at_most(decode_sequence(bytes, 1, kNone));
    if (sequence.kind != DecodedKey::Kind::need_more || more_may_follow) return sequence;
    // The wait ran out: ESC [ or ESC O alone was Alt with that key.
    return bytes.size() == 2 ? key(alt_key_word(second), 2) : ignored(bytes.size());
  }
  if (second == kEsc) {
    // Esc before a sequence is Alt with its key (rxvt); otherwise the first
    // Esc is a key of its own.
    if (bytes.size() == 2) return more_may_follow ? need_more() : key(kEscapeKeyWord, 1);
    if (bytes[2] == '[' || bytes[2] == 'O') {
      const DecodedKey sequence = held_at_most(decode_sequence(bytes, 2, kAlt));
      if (sequence.kind != DecodedKey::Kind::need_more || more_may_follow) return sequence;
    }
    return key(kEscapeKeyWord, 1);
  }
  if (second < 0x80) {
    const std::uint16_t alt = alt_key_word(second);
    return alt != 0 ? key(alt, 2) : ignored(2);
  }
  // Alt with a character beyond ASCII: no PC key has it, so the character alone.
  return decode_character(bytes, 1, more_may_follow, encoding);
}

}  // namespace

DecodedKey decode_key(std::span<const std::uint8_t> bytes, bool more_may_follow,
                      InputEncoding encoding) {
  const std::uint8_t first = bytes[0];
  if (first == kEsc) return decode_escape(bytes, more_may_follow, encoding);
  if (first < 0x80) return key(character_key_word(first), 1);
  return decode_character(bytes, 0, more_may_follow, encoding);
}

namespace {

using Overlong = OverlongSequence;

enum class SkipStep : std::uint8_t { inside, last, outside };

/// How the unfinished sequence in the held bytes would end: the same rules
/// as decode_csi and decode_ss3 follow.
Overlong overlong_sequence(std::span<const std::uint8_t> held) {
  const std::size_t introducer = held.size() > 2 && held[1] == kEsc ? 2 : 1;
  Overlong sequence;
  sequence.kind = held[introducer] == '[' ? Overlong::Kind::csi : Overlong::Kind::ss3;
  for (const std::uint8_t b : held.subspan(introducer + 1)) {
    if (b >= 0x20 && b <= 0x2F) sequence.intermediates = true;
    if (b >= 0x30 && b <= 0x3F && !(b >= '0' && b <= '9') && b != ';') sequence.plain = false;
  }
  return sequence;
}

/// Whether b is inside the sequence, its last byte, or the first byte after it.
SkipStep skip_step(Overlong& sequence, std::uint8_t b) {
  if (sequence.kind == Overlong::Kind::ss3) {
    if (b >= 0x20 && b <= 0x3F) return SkipStep::inside;
    return is_final_byte(b) ? SkipStep::last : SkipStep::outside;
  }
  if (b >= 0x30 && b <= 0x3F) {
    if (!(b >= '0' && b <= '9') && b != ';') sequence.plain = false;
    return SkipStep::inside;
  }
  if (b >= 0x20 && b <= 0x2F) {
    if (b == '$' && sequence.plain && !sequence.intermediates) return SkipStep::last;
    sequence.intermediates = true;
    return SkipStep::inside;
  }
  return is_final_byte(b) ? SkipStep::last : SkipStep::outside;
}

}  // namespace

std::vector<std::uint16_t> KeyDecoder::feed(std::span<const std::uint8_t> bytes) {
  for (const std::uint8_t b : bytes) {
    if (overlong_.kind != Overlong::Kind::none) {
      const SkipStep step = skip_step(overlong_, b);
      if (step == SkipStep::inside) continue;
      overlong_ = {};
      if (step == SkipStep::last) continue;
    }
    held_.push_back(b);
  }
  std::vector<std::uint16_t> keys;
  decode_held(true, keys);
  if (held_.size() > kLongestHeld) {
    // Only an escape sequence waits that long for its end.
    overlong_ = overlong_sequence(held_);
    held_.clear();
  }
  return keys;
}

std::vector<std::uint16_t> KeyDecoder::stop_waiting() {
  overlong_ = {};
  std::vector<std::uint16_t> keys;
  decode_held(false, keys);
  return keys;
}

void KeyDecoder::decode_held(bool more_may_follow, std::vector<std::uint16_t>& keys) {
  std::size_t position = 0;
  while (position < held_.size()) {
    const DecodedKey decoded =
        decode_key(std::span(held_).subspan(position), more_may_follow, encoding_);
    if (decoded.kind == DecodedKey::Kind::need_more) break;
    if (decoded.kind == DecodedKey::Kind::key) keys.push_back(decoded.key_word);
    position += decoded.length;
  }
  held_.erase(held_.begin(), held_.begin() + static_cast<std::ptrdiff_t>(position));
}

}  // namespace bpm
