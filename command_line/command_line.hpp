#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "command_line/answer_batch.hpp"
#include "command_line/options.hpp"
#include "platform/byte_streams.hpp"

namespace bpm {

/// Runs a request that needs the ALSA sequencer: MIDI clock sent or
/// followed, or its ports listed. Returns the exit status.
using MidiRunner = int (*)(const CommandLineRequest& request, const AnswerStreams& streams);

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
  /// each message must follow the answers before it.
  bool err_shares_out = false;
  /// The environment strings in their own order, each "NAME=value".
  std::vector<std::string> environment;
  /// What runs the MIDI requests; without one, the MIDI program beside this
  /// one is run in its place with the same arguments.
  MidiRunner midi = nullptr;
};

/// Answers the command line: help, version, a usage error, the tempo taps or
/// the tempos given as arguments or, with none and standard input not a
/// terminal, one tempo per input line. Returns the exit status, or none when
/// the interactive screen is to run (no arguments and standard input a
/// terminal).
std::optional<int> run_command_line(const CommandLineProcess& process);

/// The same for the running process: its arguments, standard streams and
/// environment.
std::optional<int> run_command_line(int argc, char** argv, MidiRunner midi = nullptr);

}  // namespace bpm
