// The program without its screen: options, tempos as arguments and from a
// pipe, and the start of the tap mode.
#include "command_line/command_line.hpp"

#include <unistd.h>

#include <algorithm>
#include <string_view>

#include "command_line/help_text.hpp"
#include "command_line/midi_program.hpp"
#include "command_line/options.hpp"
#include "command_line/tempo_batch.hpp"
#include "numbers/arithmetic_mode.hpp"
#include "numbers/float_errors.hpp"
#include "platform/environment.hpp"
#include "platform/terminal_queries.hpp"

namespace bpm {

namespace {

constexpr std::string_view kVersion = BPMDELAY_VERSION;

/// 0 when the text reached standard output; a failed write is no success.
int written(const CommandLineProcess& process, std::string_view text) {
  if (process.out.write(text)) return 0;
  process.err.write("bpmdelay: cannot write to standard output\n");
  return 1;
}

}  // namespace

std::optional<int> run_command_line(const CommandLineProcess& process, TapMode tap_mode,
                                    ClockMode clock_mode) {
  const std::span<char* const> arguments =
      process.argv.empty() ? process.argv : process.argv.subspan(1);
  // Without arguments the form shows on a terminal; with standard output
  // elsewhere (bpmdelay > out.txt) the tempos are typed a line each.
  if (arguments.empty() && process.stdin_is_terminal && process.stdout_is_terminal) {
    return std::nullopt;
  }

  const bool utf8 = utf8_locale(process.environment);
  const CommandLineRequest request = read_command_line(arguments, utf8);
  switch (request.kind) {
    case CommandLineRequest::Kind::usage_error:
      process.err.write("bpmdelay: " + request.error + " " + std::string(kUsageHint) + "\n");
      return 2;
    case CommandLineRequest::Kind::help:
      return written(process, request.brief_help ? brief_help_text() : help_text());
    case CommandLineRequest::Kind::version:
      return written(process, "bpmdelay " + std::string(kVersion) + "\n");
    case CommandLineRequest::Kind::clock:
      if (clock_mode == nullptr) return run_midi_program(process.argv, process.err);
      break;
    case CommandLineRequest::Kind::tap:
    case CommandLineRequest::Kind::tempos:
      break;
  }

  // The arithmetic as the interactive start-up sets it up: the program's
  // mode, nothing pending, and the coprocessor used unless 87=N says
  // otherwise; the engine is chosen here, once.
  set_arithmetic_mode(ArithmeticMode::program);
  clear_pending_float_error();
  use_coprocessor(read_setting(process.environment, "87") != Setting::no);
  if (request.kind == CommandLineRequest::Kind::clock) {
    return clock_mode(request.results, request.tap, request.clock, process.out, process.err, utf8);
  }
  if (request.kind == CommandLineRequest::Kind::tap) {
    if (tap_mode == nullptr) {
      process.err.write("bpmdelay: --tap is not available here\n");
      return 2;
    }
    return tap_mode(request.results, request.tap, process.out, process.err, utf8);
  }
  const BatchStreams streams{process.in,  process.out,
                             process.err, process.err_shares_out,
                             utf8,        process.stdin_is_terminal};
  return on_selected_engine([&]<class E>(E) { return run_tempo_batch<E>(request, streams); });
}

std::optional<int> run_command_line(int argc, char** argv, TapMode tap_mode, ClockMode clock_mode) {
  const auto count = static_cast<std::size_t>(std::max(argc, 0));
  DescriptorSource in(STDIN_FILENO);
  DescriptorSink out(STDOUT_FILENO);
  DescriptorSink err(STDERR_FILENO);
  return run_command_line(
      {std::span<char* const>(argv, count), isatty(STDIN_FILENO) == 1, in, out, err,
       same_file(STDOUT_FILENO, STDERR_FILENO), process_environment(), isatty(STDOUT_FILENO) == 1},
      tap_mode, clock_mode);
}

}  // namespace bpm
