// The shape that every mode of the program has: what it is handed (the
// request, the process's standard streams, the environment) and what it
// gives back (the exit status), and the reading of the request.
#pragma once

#include <span>

#include "io/byte_streams.hpp"
#include "io/environment.hpp"
#include "request/options.hpp"

namespace bpm {

/// The process's standard streams as every mode has them, so that a mode
/// needs no terminal, display or keyboard of its own to run in a test.
struct Streams {
  ByteSource& in;
  ByteSink& out;
  ByteSink& err;
  /// Standard input is a terminal.
  bool in_is_terminal = false;
  /// Standard error writes to the same place as standard output, so that
  /// each message must follow the results before it.
  bool err_shares_out = false;
};

/// A mode of the program: runs the request with the streams and the
/// environment and returns the exit status.
using ModeRun = int (*)(const CommandLineRequest& request, const Streams& streams,
                        const Environment& environment);

/// The request of a run, read once: the form for no arguments with both
/// standard input and output a terminal, otherwise what the options say (the
/// line mode for tempos typed on a terminal, `bpmdelay > out.txt` among
/// them), with the locale's character set and the engine that the
/// environment chooses. `argv` holds the arguments as main receives them,
/// the program's name first.
CommandLineRequest read_request(std::span<char* const> argv, bool stdin_is_terminal,
                                bool stdout_is_terminal, const Environment& environment);

}  // namespace bpm
