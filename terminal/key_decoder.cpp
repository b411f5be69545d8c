// The key decoder: the terminal's bytes through a small state machine, the
// sequences of the keys named from tables.
#include "terminal/key_decoder.hpp"

#include <algorithm>

#include "io/utf8.hpp"

namespace bpm {

namespace {

constexpr std::uint8_t kEsc = 0x1B;
/// A sequence longer than this is no key the program could know: it is read
/// to its end like any other and dropped.
constexpr std::uint8_t kLongestSequence = 64;

/// A key as an escape sequence names it: a key that takes the modifiers the
/// sequence gives, beside those it implies itself, or a fixed key that
/// takes none.
struct NamedKey {
  Key key;
  bool takes_modifiers = true;
};

constexpr Modifiers kNone{};
constexpr Modifiers kShift{.shift = true};
constexpr Modifiers kCtrl{.ctrl = true};
constexpr Modifiers kCtrlShift{.shift = true, .ctrl = true};

constexpr NamedKey ext(KeyKind kind, Modifiers implied = kNone) {
  return {{kind, 0, implied}, true};
}
constexpr NamedKey fixed(KeyKind kind, char32_t character = 0) {
  return {{kind, character, kNone}, false};
}
/// A key of the keypad, which gives what a PC keypad gives with Num Lock on.
constexpr NamedKey on_keypad(char32_t character) {
  return fixed(KeyKind::keypad, character);
}

struct FinalKey {
  std::uint8_t final;
  NamedKey key;
};
struct NumberedKey {
  int number;
  NamedKey key;
};

using enum KeyKind;

// ESC [ x, and ESC [ 1 ; m x with the xterm modifier number m.
constexpr FinalKey kCsiFinalKeys[] = {
    {'A', ext(up)},           {'B', ext(down)},
    {'C', ext(right)},        {'D', ext(left)},
    {'H', ext(home)},         {'F', ext(end)},
    {'P', ext(f1)},           {'Q', ext(f2)},
    {'R', ext(f3)},           {'S', ext(f4)},
    {'Z', fixed(back_tab)},   {'a', ext(up, kShift)},  // rxvt: Shift with the arrows
    {'b', ext(down, kShift)}, {'c', ext(right, kShift)},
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
    {'c', ext(right, kCtrl)}, {'d', ext(left, kCtrl)}, {'M', fixed(enter)},
    {'X', on_keypad('=')},    {'j', on_keypad('*')},   {'k', on_keypad('+')},
    {'l', on_keypad(',')},    {'m', on_keypad('-')},   {'n', on_keypad('.')},
    {'o', on_keypad('/')},    {'p', on_keypad('0')},   {'q', on_keypad('1')},
    {'r', on_keypad('2')},    {'s', on_keypad('3')},   {'t', on_keypad('4')},
    {'u', on_keypad('5')},    {'v', on_keypad('6')},   {'w', on_keypad('7')},
    {'x', on_keypad('8')},    {'y', on_keypad('9')},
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

/// The modifiers of a sequence after ESC ESC, where the first Esc is Alt.
Modifiers prefix_modifiers(bool alt) {
  return {.alt = alt};
}

bool is_final_byte(std::uint8_t b) {
  return b >= 0x40 && b <= 0x7E;
}
bool is_parameter_byte(std::uint8_t b) {
  return b >= 0x30 && b <= 0x3F;
}
bool is_intermediate_byte(std::uint8_t b) {
  return b >= 0x20 && b <= 0x2F;
}

/// The key of an ASCII byte as typed: Enter (CR, or LF, which terminals
/// send for Enter too), Backspace (BS or DEL) and Tab by name, any other
/// byte the character it is, a control byte as Ctrl with its letter.
Key ascii_key(std::uint8_t b, Modifiers modifiers = kNone) {
  switch (b) {
    case '\r':
    case '\n':
      return {enter, 0, modifiers};
    case 0x08:
    case 0x7F:
      return {backspace, 0, modifiers};
    case '\t':
      return {tab, 0, modifiers};
    case kEsc:
      return {escape, 0, modifiers};
    default:
      return {character, b, modifiers};
  }
}

constexpr Key kEscapeKey{escape, 0, kNone};

/// The key a sequence names, with the modifiers it gives; a name the tables
/// lack is no key.
void add_named(const NamedKey* name, Modifiers modifiers, std::vector<Key>& keys) {
  if (name == nullptr) return;
  Key key = name->key;
  if (name->takes_modifiers) key.modifiers = combined(key.modifiers, modifiers);
  keys.push_back(key);
}

}  // namespace

std::vector<Key> KeyDecoder::feed(std::span<const std::uint8_t> bytes) {
  std::vector<Key> keys;
  for (const std::uint8_t b : bytes) step(b, keys);
  return keys;
}

std::vector<Key> KeyDecoder::stop_waiting() {
  std::vector<Key> keys;
  switch (state_) {
    case State::escape_escape:
      keys.push_back(kEscapeKey);
      [[fallthrough]];
    case State::escape:
      keys.push_back(kEscapeKey);
      break;
    case State::csi_entry:
    case State::ss3_entry:
      // The introducer alone is Esc and its character, as after ESC with any
      // other printable character.
      if (sequence_.alt) keys.push_back(kEscapeKey);
      keys.push_back(kEscapeKey);
      keys.push_back(character_key(state_ == State::csi_entry ? '[' : 'O'));
      break;
    default:
      break;  // a sequence or character cut off: nothing the program knows
  }
  state_ = State::ground;
  return keys;
}

void KeyDecoder::step(std::uint8_t b, std::vector<Key>& keys) {
  switch (state_) {
    case State::ground:
      return ground(b, keys);
    case State::escape:
      return escape(b, keys);
    case State::escape_escape:
      if (b == '[' || b == 'O') return begin_sequence(b, true);
      // The first Esc was a key of its own; the second begins afresh.
      keys.push_back(kEscapeKey);
      return escape(b, keys);
    case State::csi_entry:
      if (b == '[') {
        state_ = State::linux_console;
        return;
      }
      state_ = State::csi;
      return sequence_byte(b, keys);
    case State::ss3_entry:
      state_ = State::ss3;
      return sequence_byte(b, keys);
    case State::csi:
    case State::ss3:
      return sequence_byte(b, keys);
    case State::linux_console:
      state_ = State::ground;
      if (!is_final_byte(b)) return ground(b, keys);
      return add_named(find_final(kLinuxConsoleKeys, b), prefix_modifiers(sequence_.alt), keys);
    case State::utf8:
      return continuation(b, keys);
  }
}

void KeyDecoder::ground(std::uint8_t b, std::vector<Key>& keys) {
  state_ = State::ground;
  if (b == kEsc) {
    state_ = State::escape;
  } else if (b < 0x80) {
    keys.push_back(ascii_key(b));
  } else if (encoding_ == InputEncoding::latin1) {
    keys.push_back(character_key(b));
  } else if (const std::optional<Utf8Lead> lead = utf8_lead(b)) {
    state_ = State::utf8;
    character_ = PartialCharacter{lead->bits, lead->continuations, lead->low, lead->high};
  }
  // Any other byte begins no UTF-8 character: it is dropped.
}

void KeyDecoder::escape(std::uint8_t b, std::vector<Key>& keys) {
  state_ = State::ground;
  if (b == '[' || b == 'O') {
    begin_sequence(b, false);
  } else if (b == kEsc) {
    state_ = State::escape_escape;
  } else if (b < 0x20 || b == 0x7F) {
    // Alt with a key that sends a control byte: Alt+Backspace, Alt+Tab,
    // Alt+Enter, Ctrl+Alt with a letter.
    keys.push_back(ascii_key(b, {.alt = true}));
  } else {
    // A multiplexer holds a lone Esc and sends it together with the next
    // key, so Esc before a character is Esc and then that character; Alt
    // with a printable key, sent the same way, does the same.
    keys.push_back(kEscapeKey);
    ground(b, keys);
  }
}

void KeyDecoder::begin_sequence(std::uint8_t introducer, bool alt) {
  state_ = introducer == '[' ? State::csi_entry : State::ss3_entry;
  sequence_ = Sequence{};
  sequence_.alt = alt;
  sequence_.length = alt ? 3 : 2;
}

void KeyDecoder::sequence_byte(std::uint8_t b, std::vector<Key>& keys) {
  Sequence& s = sequence_;
  if (s.length <= kLongestSequence) ++s.length;
  // rxvt ends a numbered key held with Shift on $.
  const bool shifted_end = state_ == State::csi && b == '$' && s.plain && !s.intermediates;
  if (b == ';') {
    s.semicolons = static_cast<std::uint8_t>(std::min(s.semicolons + 1, 2));
  } else if (b >= '0' && b <= '9') {
    if (s.semicolons < s.values.size()) {
      int& value = s.values[s.semicolons];
      value = std::min(value * 10 + (b - '0'), 9999);
      s.given[s.semicolons] = true;
    }
  } else if (is_parameter_byte(b)) {
    s.plain = false;
  } else if (is_intermediate_byte(b) && !shifted_end) {
    s.intermediates = true;
  } else {
    const State sequence = state_;
    state_ = State::ground;
    // A control byte cuts the sequence short; it is a key of its own.
    if (!is_final_byte(b) && !shifted_end) return ground(b, keys);
    if (!s.plain || s.intermediates || s.length > kLongestSequence) return;
    if (sequence == State::csi) return csi_final(b, keys);
    // SS3 carries the modifier alone (ESC O 2 P) or after a 1 (ESC O 1 ; 2 P).
    if (s.semicolons > 1 || (s.semicolons == 1 && s.values[0] != 1)) return;
    const Modifiers given = xterm_modifiers(s.values[s.semicolons]);
    add_named(find_final(kSs3FinalKeys, b), combined(given, prefix_modifiers(s.alt)), keys);
  }
}

void KeyDecoder::csi_final(std::uint8_t final, std::vector<Key>& keys) {
  const Sequence& s = sequence_;
  if (cursor_report_expected_ && final == 'R' && !s.alt && s.semicolons == 1 && s.given[0] &&
      s.given[1]) {
    cursor_report_expected_ = false;
    cursor_report_ = CursorPosition{std::max(s.values[0], 1), std::max(s.values[1], 1)};
    return;
  }
  const Modifiers alt = prefix_modifiers(s.alt);
  const Modifiers given = combined(alt, xterm_modifiers(s.semicolons >= 1 ? s.values[1] : 0));
  switch (final) {
    case '~':
      return add_named(find_numbered(s.values[0]), given, keys);
    case '$':
      return add_named(find_numbered(s.values[0]), combined(alt, kShift), keys);
    case '^':
      return add_named(find_numbered(s.values[0]), combined(alt, kCtrl), keys);
    case '@':
      return add_named(find_numbered(s.values[0]), combined(alt, kCtrlShift), keys);
    default:
      // Keys with a letter carry 1 before their modifier; anything else (a
      // cursor position report that was not asked for, say) is no key.
      if (s.semicolons >= 1 && s.values[0] != 1) return;
      return add_named(find_final(kCsiFinalKeys, final), given, keys);
  }
}

void KeyDecoder::continuation(std::uint8_t b, std::vector<Key>& keys) {
  PartialCharacter& c = character_;
  // A broken character is dropped; the byte that broke it begins afresh.
  if (b < c.low || b > c.high) return ground(b, keys);
  c.code = c.code << 6 | (b & 0x3Fu);
  c.low = 0x80;
  c.high = 0xBF;
  if (--c.bytes_left > 0) return;
  state_ = State::ground;
  keys.push_back(character_key(c.code));
}

}  // namespace bpm
