#pragma once

#include <stdexcept>
#include <string>

namespace bpm {

/// A failure of the sequencer that ends a MIDI run: what it says is the one
/// line shown on standard error after the program's name.
class MidiError : public std::runtime_error {
 public:
  explicit MidiError(const std::string& line) : std::runtime_error(line) {}
};

}  // namespace bpm
