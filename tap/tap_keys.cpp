#include "tap/tap_keys.hpp"

#include <algorithm>
#include <iterator>

#include "platform/pc_keyboard.hpp"
#include "platform/terminal_keys.hpp"

namespace bpm {

namespace {

constexpr std::uint8_t kEscapeByte = 0x1B;

struct KeyAction {
  std::uint16_t key_word;
  TapAction action;
};

constexpr KeyAction kKeyActions[] = {
    {kEnterKeyWord, TapAction::accept},  // the keypad's too, as CR or LF
    {kEscapeKeyWord, TapAction::start_over},
    {kBackspaceKeyWord, TapAction::start_over},  // as BS or DEL
    {kLowerQKeyWord, TapAction::quit},
    {kUpperQKeyWord, TapAction::quit},  // for Caps Lock
    {kCtrlDKeyWord, TapAction::quit},   // the end of input
    // Ctrl+C as a byte: the terminal's interrupt key is another one, or its
    // signal keys are off; it still interrupts.
    {kCtrlCKeyWord, TapAction::interrupt},
    // The terminal's signal keys are read as keys (its own signals would be
    // lost when whoever started the program ignores them), and do what the
    // terminal would.
    {kCtrlZKeyWord, TapAction::stop},
    {kCtrlBackslashKeyWord, TapAction::quit_signal},
};

}  // namespace

TapAction tap_action(std::uint16_t key_word) {
  const auto found =
      std::find_if(std::begin(kKeyActions), std::end(kKeyActions),
                   [key_word](const KeyAction& entry) { return entry.key_word == key_word; });
  return found == std::end(kKeyActions) ? TapAction::tap : found->action;
}

void TapKeys::feed(std::span<const std::uint8_t> bytes, TapTime time, std::vector<TimedKey>& keys) {
  if (bytes.empty()) return;  // a wait that a signal ended: a pending Esc still waits
  // Bytes read after the wait for a lone Esc ran out are a key of their
  // own: what waited is decided first.
  if (const std::optional<TapTime> due = deadline(); due && time >= *due) stop_waiting(keys);
  last_read_ = time;
  for (const std::uint8_t& byte : bytes) {
    const bool inside_key = decoder_.waiting_for_more();
    if (const std::optional<std::uint16_t> key_word = signal_key(byte); key_word && !inside_key) {
      keys.push_back({*key_word, time});
      continue;
    }
    // A character cut short by a byte that cannot go on with it was a key
    // pressed all the same; the byte begins the next.
    if (decoder_.inside_character() && (byte < 0x80 || byte > 0xBF)) {
      keys.push_back({kUnnamedKeyWord, time});
    }
    const bool report_awaited = !decoder_.cursor_report();
    const std::size_t before = keys.size();
    const std::vector<std::uint16_t> decoded = decoder_.feed(std::span(&byte, 1));
    for (const std::uint16_t key_word : decoded) keys.push_back({key_word, time});
    if (escapes_held_ > 0) join_alt(byte, before, keys);
    hold_escapes(byte);
    // The terminal's answer to where its cursor is, however late, is no key.
    if (report_awaited && decoder_.cursor_report()) continue;
    // The decoder drops a whole key it has no word for, at its last byte.
    if (decoded.empty() && !decoder_.waiting_for_more() && (inside_key || byte >= 0x80)) {
      keys.push_back({kUnnamedKeyWord, time});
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

void TapKeys::join_alt(std::uint8_t byte, std::size_t first, std::vector<TimedKey>& keys) const {
  // Esc then '[' or 'O' begins a sequence, and Esc again may still be one.
  if (byte == kEscapeByte || byte == '[' || byte == 'O') return;
  // The decoder gives the Esc before the byte as a key of its own, after
  // the one before it when two waited; that Esc and the key the byte
  // begins are Alt with that key: one tap.
  const auto alt = keys.begin() + static_cast<std::ptrdiff_t>(first) + (escapes_held_ - 1);
  if (alt >= keys.end() || alt->key_word != kEscapeKeyWord) return;  // Alt with a control key
  if (decoder_.inside_character()) {
    keys.erase(alt);  // the character still to come is the key
  } else if (alt + 1 == keys.end()) {
    *alt = {kUnnamedKeyWord, alt->time};  // a byte the decoder drops
  } else {
    const std::uint16_t word = byte < 0x80 ? alt_key_word(byte) : 0;
    *alt = {word != 0 ? word : kUnnamedKeyWord, alt->time};
    keys.erase(alt + 1);
  }
}

std::optional<std::uint16_t> TapKeys::signal_key(std::uint8_t byte) const {
  if (byte == 0) return std::nullopt;
  if (byte == signals_.interrupt) return std::uint16_t{0x2E03};
  if (byte == signals_.quit) return std::uint16_t{0x2B1C};
  if (byte == signals_.stop) return std::uint16_t{0x2C1A};
  return std::nullopt;
}

std::optional<TapTime> TapKeys::deadline() const {
  if (!decoder_.waiting_for_more()) return std::nullopt;
  return last_read_ + std::chrono::duration_cast<TapTime>(kEscapeWait);
}

void TapKeys::stop_waiting(std::vector<TimedKey>& keys) {
  const bool waiting = decoder_.waiting_for_more();
  const std::vector<std::uint16_t> decided = decoder_.stop_waiting();
  escapes_held_ = 0;
  const bool escapes_alone =
      std::all_of(decided.begin(), decided.end(),
                  [](std::uint16_t key_word) { return key_word == kEscapeKeyWord; });
  if (waiting && (decided.empty() || !escapes_alone)) {
    // A sequence or character cut off, which the decoder drops or gives as
    // Esc and its first characters, was one key.
    keys.push_back({kUnnamedKeyWord, last_read_});
    return;
  }
  for (const std::uint16_t key_word : decided) keys.push_back({key_word, last_read_});
}

}  // namespace bpm
