#pragma once

#include <chrono>
#include <string_view>

namespace bpm {

/// How long handing the terminal back waits for a terminal that takes no
/// output (one that stopped reading, as over a stalled link) before it gives
/// the bytes up: a program that ends must not wait on its terminal for ever.
inline constexpr std::chrono::milliseconds kHandBackPatience{200};

/// Writes as much of `bytes` to `fd` as the terminal takes within
/// `patience`, and never waits longer. True when all of it was written. Only
/// async-signal-safe calls, so a signal handler may use it; the descriptor's
/// blocking mode, which it shares with whoever else uses the terminal, is put
/// back before it returns.
bool write_within(int fd, std::string_view bytes, std::chrono::milliseconds patience) noexcept;

/// Whether `fd` can take output within `patience`.
bool takes_output_within(int fd, std::chrono::milliseconds patience) noexcept;

}  // namespace bpm
