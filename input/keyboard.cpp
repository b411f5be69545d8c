// The keyboard reader: the pending key, the wait for a key and the break
// check, and the choice of the keyboard services.
#include "input/keyboard.hpp"

#include <array>

#include "pc/break_request.hpp"
#include "pc/platform.hpp"
#include "pc/program_exit.hpp"

namespace bpm {

namespace {

std::optional<std::uint16_t> g_pending;
KeyboardServices g_services = KeyboardServices::standard;

/// The keystroke that only the enhanced services can store and read back.
constexpr std::uint16_t kTestKeystroke = 0xFFFF;
/// How many waiting keystrokes the detection keeps while it tests.
constexpr std::size_t kDrainLimit = 128;

KeySource& keys() {
  return platform().keys;
}

/// The enhanced services deliver the grey cursor block with character code
/// E0h beside its scan code; it is made to look exactly like its keypad twin,
/// scan code unchanged. A typed character E0h (alpha) has no scan code and
/// stays the character it is.
std::uint16_t normalised(std::uint16_t key) {
  const bool grey_key = (key & 0x00FFu) == 0xE0u && (key & 0xFF00u) != 0;
  return grey_key ? static_cast<std::uint16_t>(key & 0xFF00u) : key;
}

/// Stores the test keystroke and reads it back with the enhanced read; the
/// keystrokes waiting before are kept (up to 128) and put back when it works.
KeyboardServices detect_services() {
  std::array<std::uint16_t, kDrainLimit> drained{};
  std::size_t kept = 0;
  while (keys().key_waiting()) {
    const std::uint16_t key = keys().take_key();
    if (kept < kDrainLimit) drained[kept++] = key;
  }
  if (!keys().store_key(kTestKeystroke)) return KeyboardServices::standard;
  if (!keys().key_waiting() || keys().take_key() != kTestKeystroke) {
    return KeyboardServices::standard;
  }
  for (std::size_t i = 0; i < kept; ++i) keys().store_key(drained[i]);
  return KeyboardServices::enhanced;
}

}  // namespace

std::optional<std::uint16_t> poll_key() {
  if (g_pending) return g_pending;
  if (!keys().key_waiting()) return std::nullopt;
  const std::uint16_t key = keys().take_key();
  g_pending = g_services == KeyboardServices::enhanced ? normalised(key) : key;
  return g_pending;
}

std::uint16_t read_key() {
  for (;;) {
    check_break();
    if (const std::optional<std::uint16_t> key = poll_key()) {
      g_pending.reset();
      return *key;
    }
    // Nothing can come any more: waiting would be for ever.
    if (keys().keys_ended()) throw ProgramEnd{kExitTerminalLost};
    // Nothing waits: show the screen and sleep until a key or a break arrives.
    platform().display.present();
    keys().wait_for_key();
  }
}

void flush_keys() {
  while (poll_key()) g_pending.reset();
}

void select_keyboard_services(Setting setting_101key) {
  switch (setting_101key) {
    case Setting::yes:
      g_services = KeyboardServices::enhanced;
      return;
    case Setting::no:
      g_services = KeyboardServices::standard;
      return;
    case Setting::absent:
      g_services = detect_services();
      return;
  }
}

KeyboardServices keyboard_services() {
  return g_services;
}

void reset_keyboard() {
  g_pending.reset();
}

}  // namespace bpm
