// The controlling terminal as the form's emulated PC, for the lifetime of
// the object.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "pc/platform.hpp"

namespace bpm {

/// The controlling terminal as the program's display and keyboard, for the
/// lifetime of the object: raw keyboard settings, the terminal's signals, the
/// screen model of its size. The destructor hands the terminal back as found,
/// with the last screen left on it.
class TerminalPlatform {
 public:
  /// Standard input and output must be a terminal (see terminal_refusal);
  /// `environment` holds the program's environment strings.
  explicit TerminalPlatform(std::vector<std::string> environment);
  ~TerminalPlatform();
  TerminalPlatform(const TerminalPlatform&) = delete;
  TerminalPlatform& operator=(const TerminalPlatform&) = delete;

  /// The platform to run the program on.
  Platform& platform();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace bpm
