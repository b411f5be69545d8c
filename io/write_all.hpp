// Writing bytes to a descriptor whole: the one write loop of the program,
// which waits while the descriptor cannot take more, for ever or for a
// patience that a program on its way out can afford.
#pragma once

#include <chrono>
#include <optional>
#include <string_view>

namespace bpm {

/// Writes all of `bytes` to `fd`, going on after interruptions and waiting
/// while it cannot take more. True when all of it was written; false when
/// the descriptor failed (the terminal is gone).
///
/// With a `patience`, it writes as much as `fd` takes within that time and
/// never waits longer, as a program that ends must not wait on a terminal
/// that stopped reading (over a stalled link, say). It then uses only
/// async-signal-safe calls and keeps errno, so that a signal handler may use
/// it, and puts back the descriptor's blocking mode, which it shares with
/// whoever else uses the terminal, before it returns.
bool write_all(int fd, std::string_view bytes,
               std::optional<std::chrono::milliseconds> patience = std::nullopt) noexcept;

/// Whether `fd` can take output within `patience`.
bool takes_output_within(int fd, std::chrono::milliseconds patience) noexcept;

}  // namespace bpm
