#include "platform/raw_mode.hpp"

#include <unistd.h>

#include <algorithm>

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

void restore_typed_enter(const termios& found, std::span<std::uint8_t> queued) {
  // IGNCR drops CR before ICRNL could turn it: an LF then was typed as one.
  if ((found.c_iflag & ICRNL) == 0 || (found.c_iflag & IGNCR) != 0) return;
  std::replace(queued.begin(), queued.end(), std::uint8_t{'\n'}, std::uint8_t{'\r'});
}

}  // namespace bpm
