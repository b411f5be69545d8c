// Writing bytes to a descriptor whole: the one write loop of the program,
// which waits while the descriptor cannot take more, for ever, for a
// patience that a program on its way out can afford, or as the writer's own
// wait that serves what else it runs meanwhile.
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

/// A writer's own wait for room, for a writer that has more to serve than
/// the write (a MIDI clock that must go on, signals that must be acted on)
/// while the descriptor takes no bytes.
class RoomWait {
 public:
  virtual ~RoomWait() = default;
  /// Waits until `fd` may take bytes again, serving what else is due
  /// meanwhile; false gives the write up. It may throw, and the descriptor
  /// is then as it was found.
  virtual bool await_room(int fd) = 0;
};

/// Writes all of `bytes` to `fd` as the loop above does, each wait for room
/// being `wait`'s. The descriptor is written without blocking, and its
/// blocking mode put back before `wait` runs (which may end the program)
/// and before the loop returns.
bool write_all(int fd, std::string_view bytes, RoomWait& wait);

/// Whether `fd` can take output within `patience`.
bool takes_output_within(int fd, std::chrono::milliseconds patience) noexcept;

}  // namespace bpm
