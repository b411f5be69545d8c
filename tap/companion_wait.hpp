// The wait for room of a mode with a companion (a MIDI clock sent or
// followed, the signals it holds back): while the terminal or standard
// output takes no bytes, the companion keeps its turns, so that a reader
// that stalls holds up neither the clock nor a signal.
#pragma once

#include "io/write_all.hpp"
#include "tap/tap_companion.hpp"

namespace bpm {

/// io/'s write loop waits for room through this: until the descriptor takes
/// output, one of the companion's descriptors has input or its turn is due;
/// the companion then has its turn. Gives the write up when the wait fails
/// or a turn requests an interrupt.
class CompanionWait final : public RoomWait {
 public:
  explicit CompanionWait(TapCompanion& companion) : companion_(companion) {}
  bool await_room(int fd) override;

 private:
  TapCompanion& companion_;
};

}  // namespace bpm
