#pragma once

#include <string_view>

namespace bpm {

/// Writes all of `bytes` to `fd`, going on after interruptions and waiting
/// while the terminal cannot take more. False when the terminal is gone.
bool write_all(int fd, std::string_view bytes);

}  // namespace bpm
