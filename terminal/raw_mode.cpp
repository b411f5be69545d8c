// The raw settings made from those found, and the interrupt key among them.
#include "terminal/raw_mode.hpp"

#include <unistd.h>

namespace bpm {

termios raw_settings(const termios& found) {
  termios raw = found;
  raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  raw.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | ICRNL | INLCR | IGNCR | ISTRIP);
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  return raw;
}

std::optional<std::uint8_t> interrupt_character(const termios& found) {
  if ((found.c_lflag & ISIG) == 0 || found.c_cc[VINTR] == _POSIX_VDISABLE) return std::nullopt;
  return static_cast<std::uint8_t>(found.c_cc[VINTR]);
}

}  // namespace bpm
