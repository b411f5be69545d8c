#pragma once

#include <cstdint>
#include <optional>

namespace bpm {

inline constexpr std::uint16_t kKeyLeft = 0x4B00;

/// The next keystroke without consuming it, or none.
std::optional<std::uint16_t> poll_key();
/// Waits for a keystroke and consumes it; a break request ends the program.
std::uint16_t read_key();
/// Consumes every waiting keystroke.
void flush_keys();
/// Chooses the standard or enhanced keyboard services, once at start-up.
void select_keyboard_services();
/// Forgets the pending key; for a new run.
void reset_keyboard();

}  // namespace bpm
