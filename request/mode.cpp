// The reading of a run's request: its mode from the arguments and standard
// input, the locale and the engine from the environment.
#include "request/mode.hpp"

#include <algorithm>

#include "numbers/engine_choice.hpp"

namespace bpm {

CommandLineRequest read_request(std::span<char* const> argv, bool stdin_is_terminal,
                                bool stdout_is_terminal, const Environment& environment) {
  using Mode = CommandLineRequest::Mode;
  const std::span<char* const> arguments = argv.empty() ? argv : argv.subspan(1);
  CommandLineRequest request;
  const bool utf8 = utf8_locale(environment);
  // Without arguments the form shows on a terminal; with standard output
  // elsewhere (bpmdelay > out.txt) the tempos are typed a line each.
  if (arguments.empty() && stdin_is_terminal && stdout_is_terminal) {
    request.mode = Mode::form;
  } else {
    request = read_command_line(arguments, utf8);
  }
  // Tempos read from a terminal are typed by a person, who is asked for each.
  const bool reads_standard_input =
      request.operands.empty() ||
      std::ranges::any_of(request.operands,
                          [](const TempoOperand& operand) { return operand.standard_input; });
  if (request.mode == Mode::tempos && stdin_is_terminal && reads_standard_input) {
    request.mode = Mode::line_mode;
  }
  request.argv = argv;
  request.utf8_locale = utf8;
  // The engine of the run, chosen here, once: the coprocessor's unless 87=N
  // says otherwise.
  request.engine = engine_of(environment);
  return request;
}

}  // namespace bpm
