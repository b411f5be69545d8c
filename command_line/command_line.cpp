// The program without its screen: options, tempos as arguments and from a
// pipe.
#include "command_line/command_line.hpp"

#include <unistd.h>

#include <algorithm>
#include <iostream>

#include "command_line/batch_tempos.hpp"
#include "lifecycle/run_time_state.hpp"
#include "lifecycle/settings.hpp"
#include "numbers/arithmetic_mode.hpp"
#include "platform/environment.hpp"

namespace bpm {

namespace {

constexpr std::string_view kVersion = BPMDELAY_VERSION;

constexpr std::string_view kHelp =
    R"(Usage: bpmdelay [TEMPO...]
       bpmdelay --help | -h
       bpmdelay --version

Shows how many milliseconds a 1/4, 1/8, 1/16, 1/32 and 1/64 note last at a
song's tempo in beats per minute (BPM): the times to set on a delay effect.

Without arguments, on a terminal, bpmdelay shows its full-screen form: type a
tempo from 1 to 32764 and press Enter; the five delays appear and "More (Y/n)?"
asks whether to go on. N or n ends the program, any other answer goes on.

With TEMPO arguments, or with no arguments and standard input not a terminal
(one tempo per line), bpmdelay writes the delays to standard output instead.
Each tempo is read exactly as the form reads a typed one (120, 100.5, 1e2,
&H78; 12abc reads as 12). Every accepted tempo, a single one too, gives one
block: a heading line with the tempo as it was understood, such as "120 BPM",
then its five lines as the form shows them (" 500 ms delay time per 1/4 note"
...). Blocks are separated by one empty line. A tempo outside 1 to 32764 is
reported on standard error as
  bpmdelay: TEMPO: Error: BPM must be between 1 and 32764
and the other tempos are still answered. An argument such as -5 is a tempo.

Options:
  -h, --help     show this help and exit
  --version      show the version and exit

Keys of the form, while a line is typed:
  Backspace, Left   erase the last character
  Esc               erase the whole line
  Enter             accept the line
  any other key     is typed as a character, Ctrl+C included
The break (Ctrl+Break on the original) is SIGINT: kill -INT, or a terminal
BREAK. It ends the program at once, without a message.

Environment, read once at start-up (a value beginning with Y or T means yes,
N or F no; the names are case-sensitive):
  87           87=N computes with the software arithmetic instead of the
               processor's floating point; the numbers are the same
  CGASNOWCHK   snow-safe screen output; no visible effect on a terminal
  HERC, VGA    declare a display adapter; they change nothing here
  101KEY       N: standard keyboard services, Y: enhanced (also found without
               it); only the standard ones let the character alpha be typed

Exit status:
  0  every tempo was answered; or the form ended normally or by a break
  1  a tempo was rejected or the results could not be written; or the form
     ended with a run-time error report or could not start
  2  a usage error: an unknown option
)";

enum class Request { tempos, help, version, usage_error };

struct Decision {
  Request request = Request::tempos;
  std::string_view unknown_option;
};

/// Options are looked at before any tempo is answered: an unknown one
/// refuses the whole line, otherwise --help and then --version win.
Decision decide(std::span<char* const> arguments) {
  Decision decision;
  bool help = false;
  bool version = false;
  for (const char* argument : arguments) {
    const std::string_view text = argument;
    if (text == "--help" || text == "-h") {
      help = true;
    } else if (text == "--version") {
      version = true;
    } else if (text.starts_with("--")) {
      return {Request::usage_error, text};
    }
  }
  if (help)
    decision.request = Request::help;
  else if (version)
    decision.request = Request::version;
  return decision;
}

/// The arithmetic engine as the interactive start-up chooses it: the
/// coprocessor is used unless 87=N says otherwise.
void choose_arithmetic(const std::vector<std::string>& environment) {
  use_coprocessor(read_setting(environment, "87") != Setting::no);
}

/// 0 when the text reached standard output; a failed write is no success.
int written(const CommandLineProcess& process) {
  process.out.flush();
  if (process.out) return 0;
  process.err << "bpmdelay: cannot write to standard output\n";
  return 1;
}

}  // namespace

std::string_view help_text() {
  return kHelp;
}

std::optional<int> run_command_line(const CommandLineProcess& process) {
  const std::span<char* const> arguments =
      process.argv.empty() ? process.argv : process.argv.subspan(1);
  if (arguments.empty() && process.stdin_is_terminal) return std::nullopt;

  const Decision decision = decide(arguments);
  switch (decision.request) {
    case Request::usage_error:
      process.err << "bpmdelay: unknown option '" << decision.unknown_option
                  << "' (try 'bpmdelay --help')\n";
      return 2;
    case Request::help:
      process.out << kHelp;
      return written(process);
    case Request::version:
      process.out << "bpmdelay " << kVersion << '\n';
      return written(process);
    case Request::tempos:
      break;
  }

  reset_run_time_state();
  choose_arithmetic(process.environment);
  if (arguments.empty()) return answer_tempo_lines(process.in, process.out, process.err);
  TempoAnswers answers(process.out, process.err);
  for (const char* argument : arguments) answers.answer(argument);
  return answers.exit_status();
}

std::optional<int> run_command_line(int argc, char** argv) {
  const auto count = static_cast<std::size_t>(std::max(argc, 0));
  return run_command_line({std::span<char* const>(argv, count), isatty(STDIN_FILENO) == 1, std::cin,
                           std::cout, std::cerr, process_environment()});
}

}  // namespace bpm
