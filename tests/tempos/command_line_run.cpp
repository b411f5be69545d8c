// The modes of main's table that run in memory, each run as main runs it.
#include "tests/tempos/command_line_run.hpp"

#include <gtest/gtest.h>

#include "request/answers.hpp"
#include "request/mode.hpp"
#include "tempos/line_mode.hpp"
#include "tempos/tempo_mode.hpp"

namespace bpm::test {

// Reads the request from the arguments, the terminal flags and the environment, then hands it to
// the function of the mode it picked, with the caller's streams in place of the real ones. The
// form is not run: an empty result stands for it. Any other mode gives its exit status.
std::optional<int> run_command_line(const CommandLineProcess& process) {
  using Mode = CommandLineRequest::Mode;
  const CommandLineRequest request = read_request(process.argv, process.stdin_is_terminal,
                                                  process.stdout_is_terminal, process.environment);
  const Streams streams{process.in, process.out, process.err, process.stdin_is_terminal,
                        process.err_shares_out};
  switch (request.mode) {
    case Mode::form:
      return std::nullopt;
    case Mode::tempos:
      return run_tempos(request, streams, process.environment);
    case Mode::line_mode:
      return run_line_mode(request, streams, process.environment);
    case Mode::help:
      return run_help(request, streams, process.environment);
    case Mode::version:
      return run_version(request, streams, process.environment);
    case Mode::usage_error:
      return run_usage_error(request, streams, process.environment);
    // These modes leave the switch and fail the test below. ADD_FAILURE does not end the function,
    // so a status must still be returned.
    case Mode::tap:
    case Mode::tap_from:
    case Mode::send_clock:
    case Mode::follow_clock:
    case Mode::list_ports:
      break;
  }
  ADD_FAILURE() << "a mode that needs a terminal or the sequencer";
  return 2;
}

}  // namespace bpm::test
