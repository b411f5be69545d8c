// A failure of the ALSA sequencer that ends a MIDI run, and the one line
// that says so.
#pragma once

#include <stdexcept>
#include <string>

#include "io/byte_streams.hpp"

namespace bpm {

/// A failure of the sequencer that ends a MIDI run: what it says is the one
/// line shown on standard error after the program's name.
class MidiError : public std::runtime_error {
 public:
  explicit MidiError(const std::string& line) : std::runtime_error(line) {}
};

/// Writes the failure's line on `err`; returns the exit status of a run that
/// it ended, 1.
inline int reported(const MidiError& failure, ByteSink& err) {
  // Its text from outside is made safe where the message is made.
  err.write("bpmdelay: " + std::string(failure.what()) + "\n");
  return 1;
}

}  // namespace bpm
