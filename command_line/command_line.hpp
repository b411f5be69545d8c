#pragma once

#include <iosfwd>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace bpm {

/// Everything the command line needs of the process, so that it can run
/// without a terminal, a display or a keyboard.
struct CommandLineProcess {
  /// The arguments as main receives them: the program's name first.
  std::span<char* const> argv;
  bool stdin_is_terminal;
  std::istream& in;
  std::ostream& out;
  std::ostream& err;
  /// The environment strings in their own order, each "NAME=value".
  std::vector<std::string> environment;
};

/// Answers the command line: help, version, a usage error, the tempos given
/// as arguments or, with none and standard input not a terminal, one tempo
/// per input line. Returns the exit status, or none when the interactive
/// screen is to run (no arguments and standard input a terminal).
std::optional<int> run_command_line(const CommandLineProcess& process);

/// The same for the running process: its arguments, standard streams and
/// environment.
std::optional<int> run_command_line(int argc, char** argv);

/// The text that --help writes.
std::string_view help_text();

}  // namespace bpm
