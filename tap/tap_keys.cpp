// The tap mode's keys: the actions of the few that steer it, and every
// other key a tap, however the decoder ends it.
#include "tap/tap_keys.hpp"

#include <algorithm>
#include <csignal>
#include <iterator>

namespace bpm {

namespace {

/// Ctrl with a letter, as the control character it types.
constexpr Key ctrl(char letter) {
  return character_key(static_cast<char32_t>(letter - '@'));
}

constexpr Key kCtrlC = ctrl('C'), kCtrlD = ctrl('D'), kCtrlZ = ctrl('Z'),
              kCtrlBackslash = ctrl('\\');
constexpr Key kEscapeKey{KeyKind::escape, 0, {}};

constexpr std::uint8_t kEscapeByte = 0x1B;

struct KeyAction {
  Key key;
  TapAction action;
};

constexpr KeyAction kKeyActions[] = {
    {{KeyKind::enter, 0, {}}, TapAction::accept},  // the keypad's too, as CR or LF
    {kEscapeKey, TapAction::start_over},
    {{KeyKind::backspace, 0, {}}, TapAction::start_over},  // as BS or DEL
    {character_key('q'), TapAction::quit},
    {character_key('Q'), TapAction::quit},  // for Caps Lock
    {kCtrlD, TapAction::quit},              // the end of input
    // Ctrl+C as a byte: the terminal's interrupt key is another one, or its
    // signal keys are off; it still interrupts.
    {kCtrlC, TapAction::interrupt},
    // The terminal's signal keys are read as keys (its own signals would be
    // lost when whoever started the program ignores them), and do what the
    // terminal would.
    {kCtrlZ, TapAction::stop},
    {kCtrlBackslash, TapAction::quit_signal},
};

}  // namespace

TapAction tap_action(const Key& key) {
  const auto found = std::find_if(std::begin(kKeyActions), std::end(kKeyActions),
                                  [&key](const KeyAction& entry) { return entry.key == key; });
  return found == std::end(kKeyActions) ? TapAction::tap : found->action;
}

bool raise_signal_of(TapAction action) {
  if (action == TapAction::stop) {
    std::raise(SIGTSTP);
  } else if (action == TapAction::quit_signal) {
    std::raise(SIGQUIT);
  } else {
    return false;
  }
  return true;
}

void TapKeys::take(std::span<const std::uint8_t> bytes, TapTime time, TapTime now,
                   std::vector<TimedKey>& keys) {
  feed(bytes, time, keys);
  if (const std::optional<TapTime> due = deadline(); due && now >= *due) stop_waiting(keys);
}

void TapKeys::feed(std::span<const std::uint8_t> bytes, TapTime time, std::vector<TimedKey>& keys) {
  if (bytes.empty()) return;  // a wait that a signal ended: a pending Esc still waits
  // Bytes read after the wait for a lone Esc ran out are a key of their
  // own: what waited is decided first.
  if (const std::optional<TapTime> due = deadline(); due && time >= *due) stop_waiting(keys);
  last_read_ = time;
  for (const std::uint8_t& byte : bytes) {
    const std::size_t first_of_byte = keys.size();
    const bool inside_key = decoder_.waiting_for_more();
    if (const std::optional<Key> key = signal_key(byte); key && !inside_key) {
      keys.push_back({*key, time});
      continue;
    }
    // A character cut short by a byte that cannot go on with it was a key
    // pressed all the same; the byte begins the next.
    if (decoder_.inside_character() && (byte < 0x80 || byte > 0xBF)) {
      keys.push_back({kUnnamedKey, time});
    }
    const bool report_awaited = !decoder_.cursor_report();
    const std::size_t before = keys.size();
    const std::vector<Key> decoded = decoder_.feed(std::span(&byte, 1));
    for (const Key& key : decoded) keys.push_back({key, time});
    if (escapes_held_ > 0) join_alt(byte, before, keys);
    hold_escapes(byte);
    if (alt_held_ && keys.size() > first_of_byte) {
      // The character that an Esc came before, now whole, is held with Alt.
      if (keys[first_of_byte].key.kind != KeyKind::unnamed) {
        keys[first_of_byte].key.modifiers.alt = true;
      }
      alt_held_ = false;
    }
    // The terminal's answer to where its cursor is, however late, is no key.
    if (report_awaited && decoder_.cursor_report()) continue;
    // The decoder drops a whole key it has no word for, at its last byte.
    if (decoded.empty() && !decoder_.waiting_for_more() && (inside_key || byte >= 0x80)) {
      keys.push_back({kUnnamedKey, time});
    }
  }
}

void TapKeys::hold_escapes(std::uint8_t byte) {
  const bool escape_waits = decoder_.waiting_for_more() && !decoder_.inside_character();
  if (byte == kEscapeByte && escape_waits) {
    escapes_held_ = std::min(escapes_held_ + 1, 2);
  } else {
    escapes_held_ = 0;
  }
}

void TapKeys::join_alt(std::uint8_t byte, std::size_t first, std::vector<TimedKey>& keys) {
  // Esc then '[' or 'O' begins a sequence, and Esc again may still be one.
  if (byte == kEscapeByte || byte == '[' || byte == 'O') return;
  // The decoder gives the Esc before the byte as a key of its own, after
  // the one before it when two waited; that Esc and the key the byte
  // begins are Alt with that key: one tap.
  const auto alt = keys.begin() + static_cast<std::ptrdiff_t>(first) + (escapes_held_ - 1);
  if (alt >= keys.end() || alt->key != kEscapeKey) return;  // Alt with a control key
  if (decoder_.inside_character()) {
    keys.erase(alt);  // the character still to come is the key, with Alt
    alt_held_ = true;
  } else if (alt + 1 == keys.end()) {
    *alt = {kUnnamedKey, alt->time};  // a byte the decoder drops
  } else {
    Key with_alt = (alt + 1)->key;
    with_alt.modifiers.alt = true;
    *alt = {with_alt, alt->time};
    keys.erase(alt + 1);
  }
}

std::optional<Key> TapKeys::signal_key(std::uint8_t byte) const {
  if (byte == 0) return std::nullopt;
  if (byte == signals_.interrupt) return kCtrlC;
  if (byte == signals_.quit) return kCtrlBackslash;
  if (byte == signals_.stop) return kCtrlZ;
  return std::nullopt;
}

std::optional<TapTime> TapKeys::deadline() const {
  if (!decoder_.waiting_for_more()) return std::nullopt;
  return last_read_ + std::chrono::duration_cast<TapTime>(kEscapeWait);
}

void TapKeys::stop_waiting(std::vector<TimedKey>& keys) {
  const bool waiting = decoder_.waiting_for_more();
  const std::vector<Key> decided = decoder_.stop_waiting();
  escapes_held_ = 0;
  alt_held_ = false;
  const bool escapes_alone =
      std::all_of(decided.begin(), decided.end(), [](const Key& key) { return key == kEscapeKey; });
  if (waiting && (decided.empty() || !escapes_alone)) {
    // A sequence or character cut off, which the decoder drops or gives as
    // Esc and its first characters, was one key.
    keys.push_back({kUnnamedKey, last_read_});
    return;
  }
  for (const Key& key : decided) keys.push_back({key, last_read_});
}

}  // namespace bpm
