// The terminal settings that hand every key to the program as typed, and the
// signal keys of the settings found.
#pragma once

#include <termios.h>

#include <cstdint>
#include <optional>

namespace bpm {

/// The terminal settings that hand every key to the program as typed, made
/// from the settings found: no echo, no line editing, no signal keys (Ctrl+C,
/// Ctrl+Z and Ctrl+\ are the bytes 3, 26 and 28), no flow control (Ctrl+S and
/// Ctrl+Q are bytes 19 and 17), Enter arrives as 13, eight-bit bytes pass
/// whole, and a read returns as soon as one byte is there. BRKINT stays as
/// found, so that a BREAK on the line still raises SIGINT; output processing
/// stays as found.
termios raw_settings(const termios& found);

/// The characters the terminal's settings give its signal keys, which a
/// front end that turns them off may read as keys; 0 for one that is off.
struct SignalCharacters {
  std::uint8_t interrupt = 0x03;  // Ctrl+C
  std::uint8_t quit = 0x1C;       // Ctrl+Backslash
  std::uint8_t stop = 0x1A;       // Ctrl+Z
};

/// The byte that the settings found give to interrupt (`stty intr`, Ctrl+C
/// unless set otherwise); none when they give none or their signal keys are
/// off.
std::optional<std::uint8_t> interrupt_character(const termios& found);

}  // namespace bpm
