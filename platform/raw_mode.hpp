#pragma once

#include <termios.h>

#include <cstdint>
#include <optional>
#include <span>

namespace bpm {

/// The terminal settings that hand every key to the program as typed, made
/// from the settings found: no echo, no line editing, no signal keys (Ctrl+C,
/// Ctrl+Z and Ctrl+\ are the bytes 3, 26 and 28), no flow control (Ctrl+S and
/// Ctrl+Q are bytes 19 and 17), Enter arrives as 13, eight-bit bytes pass
/// whole, and a read returns as soon as one byte is there. BRKINT stays as
/// found, so that a BREAK on the line still raises SIGINT; output processing
/// stays as found.
termios raw_settings(const termios& found);

/// The byte that the settings found give to interrupt (`stty intr`, Ctrl+C
/// unless set otherwise); none when they give none or their signal keys are
/// off.
std::optional<std::uint8_t> interrupt_character(const termios& found);

/// Turns bytes that reached the input under the found settings back into the
/// keys typed: with ICRNL the terminal made Enter's CR an LF.
void restore_typed_enter(const termios& found, std::span<std::uint8_t> queued);

}  // namespace bpm
