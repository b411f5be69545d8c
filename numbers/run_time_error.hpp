// The run-time error that an operation raises when it cannot go on: it
// leaves every caller at once and ends the program, with the report of its
// number, where the program catches it.
#pragma once

#include <cstdint>

namespace bpm {

/// A run-time error: reported as "Error" and its number where it is caught.
struct RunTimeError {
  std::uint8_t number = 0;
};

/// Ends the program with the one-line report of the run-time error.
[[noreturn]] inline void raise_error(std::uint8_t number) {
  throw RunTimeError{number};
}

}  // namespace bpm
