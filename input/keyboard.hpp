// The form's keyboard reader on the PC's keyboard services.
#pragma once

#include <cstdint>
#include <optional>

#include "io/environment.hpp"

namespace bpm {

/// The key word of the Left arrow (keypad or grey): character code 0, scan code 4Bh.
inline constexpr std::uint16_t kKeyLeft = 0x4B00;

/// Which keyboard services the reader uses; chosen once at start-up.
enum class KeyboardServices : std::uint8_t { standard, enhanced };

/// The next keystroke without consuming it, or none.
std::optional<std::uint16_t> poll_key();
/// Waits for a keystroke and consumes it; a break request ends the program,
/// and so does a keyboard that can give no more (with kExitTerminalLost).
std::uint16_t read_key();
/// Consumes every waiting keystroke.
void flush_keys();
/// Chooses the standard or enhanced keyboard services, once at start-up: as
/// the 101KEY setting says, or when it is not given by trying whether the
/// keyboard buffer takes and gives back an enhanced keystroke.
void select_keyboard_services(Setting setting_101key);
/// The services that select_keyboard_services chose.
KeyboardServices keyboard_services();
/// Forgets the pending key; for a new run.
void reset_keyboard();

}  // namespace bpm
