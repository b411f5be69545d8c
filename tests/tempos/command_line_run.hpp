// The program's answer to a command line, run in memory: the request read as
// main reads it and the mode it picks, for the modes that need no terminal.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "io/byte_streams.hpp"

namespace bpm::test {

/// Everything of the process that a command line without a terminal needs.
struct CommandLineProcess {
  /// The arguments as main receives them: the program's name first.
  std::span<char* const> argv;
  bool stdin_is_terminal;
  ByteSource& in;
  ByteSink& out;
  ByteSink& err;
  /// Standard error writes to the same place as standard output.
  bool err_shares_out = false;
  /// The environment strings in their own order, each "NAME=value".
  std::vector<std::string> environment;
  /// Standard output is a terminal: the form can show there.
  bool stdout_is_terminal = true;
};

/// Runs the command line as the program does: help, version, a usage error,
/// or the tempos given as arguments or, with none and standard input or
/// output not a terminal, one tempo per input line. Returns the exit status,
/// or none when the form is to run (no arguments, standard input and output
/// a terminal).
/// The modes that need a terminal or the sequencer fail the test.
std::optional<int> run_command_line(const CommandLineProcess& process);

}  // namespace bpm::test
