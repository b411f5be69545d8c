#include "input/keyboard.hpp"

#include "platform/break_request.hpp"
#include "platform/platform.hpp"
#include "script/services.hpp"

namespace bpm {

namespace {

std::optional<std::uint16_t> g_pending;

KeySource& keys() {
  return platform().keys;
}

}  // namespace

std::optional<std::uint16_t> poll_key() {
  if (g_pending) return g_pending;
  if (!keys().key_waiting()) return std::nullopt;
  std::uint16_t key = keys().take_key();
  if ((key & 0xFF) == 0xE0) key &= 0xFF00;
  g_pending = key;
  return g_pending;
}

std::uint16_t read_key() {
  for (;;) {
    check_break();
    if (const std::optional<std::uint16_t> key = poll_key()) {
      g_pending.reset();
      return *key;
    }
    // Nothing waits: show the screen and sleep until a key or a break arrives.
    platform().display.present();
    keys().wait_for_key();
  }
}

void flush_keys() {
  while (poll_key()) g_pending.reset();
}

void check_break() {
  if (!take_break_request()) return;
  flush_keys();
  program_end();
}

void select_keyboard_services() {}

void reset_keyboard() {
  g_pending.reset();
}

}  // namespace bpm
