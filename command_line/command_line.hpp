#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "delays/clock_options.hpp"
#include "delays/result_options.hpp"
#include "delays/tap_tempo.hpp"
#include "platform/byte_streams.hpp"

namespace bpm {

/// Everything the command line needs of the process, so that it can run
/// without a terminal, a display or a keyboard.
struct CommandLineProcess {
  /// The arguments as main receives them: the program's name first.
  std::span<char* const> argv;
  bool stdin_is_terminal;
  ByteSource& in;
  ByteSink& out;
  ByteSink& err;
  /// Standard error writes to the same place as standard output, so that
  /// each message must follow the results before it.
  bool err_shares_out = false;
  /// The environment strings in their own order, each "NAME=value".
  std::vector<std::string> environment;
  /// Standard output is a terminal: the form can show there.
  bool stdout_is_terminal = true;
};

/// The tap mode as the program hands it in: the command line reads its
/// options and sets up the arithmetic, and the tap mode does the rest.
/// Returns the exit status.
using TapMode = int (*)(const ResultOptions& result_options, const TapOptions& tap_options,
                        ByteSink& out, ByteSink& err, bool utf8_locale);

/// MIDI clock as the program that links the ALSA sequencer hands it in:
/// sent, followed, or its ports listed. Returns the exit status.
using ClockMode = int (*)(const ResultOptions& result_options, const TapOptions& tap_options,
                          const ClockOptions& clock_options, ByteSink& out, ByteSink& err,
                          bool utf8_locale);

/// Runs the command line: help, version, a usage error, the tempo taps
/// (through `tap_mode`), MIDI clock (through `clock_mode`; without one, the
/// MIDI program beside this one runs in its place) or the tempos given as arguments or, with none
/// and standard input or output not a terminal, one tempo per input line. Returns the exit status,
/// or none when the interactive screen is to run (no arguments, standard input and output a
/// terminal).
std::optional<int> run_command_line(const CommandLineProcess& process, TapMode tap_mode = nullptr,
                                    ClockMode clock_mode = nullptr);

/// The same for the running process: its arguments, standard streams and
/// environment.
std::optional<int> run_command_line(int argc, char** argv, TapMode tap_mode,
                                    ClockMode clock_mode = nullptr);

}  // namespace bpm
