#pragma once

#include <memory>

#include "platform/platform.hpp"

namespace bpm {

/// The controlling terminal as the program's display and keyboard. Puts the
/// terminal into raw mode for its lifetime.
class TerminalPlatform {
 public:
  TerminalPlatform();
  ~TerminalPlatform();
  TerminalPlatform(const TerminalPlatform&) = delete;
  TerminalPlatform& operator=(const TerminalPlatform&) = delete;

  Platform& platform();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace bpm
