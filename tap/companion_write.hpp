#pragma once

// Writing to a descriptor that may stop taking bytes (a stalled terminal, a
// pipe that nobody reads) while what runs beside the writer keeps its turns:
// a MIDI clock goes on, and a signal that ends the program is acted on.

#include <string_view>

#include "platform/byte_streams.hpp"
#include "tap/tap_companion.hpp"

namespace bpm {

/// Writes all of `bytes` to `fd`. While `fd` takes no more, `companion` has
/// its turns: whenever one of its descriptors has input, and whenever it is
/// due. Gives up, false, when a write fails or a turn requests a break.
/// Without a companion, it waits for the descriptor as long as it takes.
bool write_with_turns(int fd, std::string_view bytes, TapCompanion* companion);

/// A descriptor as a sink that writes so.
class CompanionSink final : public ByteSink {
 public:
  CompanionSink(int fd, TapCompanion& companion) : fd_(fd), companion_(companion) {}
  bool write(std::string_view bytes) override { return write_with_turns(fd_, bytes, &companion_); }

 private:
  int fd_;
  TapCompanion& companion_;
};

}  // namespace bpm
