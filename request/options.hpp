// What the command line asks for, and the reading of its options: the
// request that picks the program's mode and carries each mode's options.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "delays/result_options.hpp"
#include "numbers/arithmetic_state.hpp"
#include "request/clock_options.hpp"
#include "request/tap_options.hpp"

namespace bpm {

/// One tempo to work out: an argument, or "-" for every line of standard input.
struct TempoOperand {
  std::string_view text;
  bool standard_input = false;
};

/// What the command line asks for: the mode to run and the options of each.
struct CommandLineRequest {
  /// The modes of the program, one entry each in main.cpp's table: the form
  /// (no arguments on a terminal), the tempos of the arguments or a pipe, the
  /// line mode (tempos typed on a terminal), the taps, the taps of a MIDI
  /// pedal, MIDI clock sent (at a tempo or the tapped one) or followed and
  /// its ports listed, and the request's own answers.
  enum class Mode : std::uint8_t {
    form,
    tempos,
    line_mode,
    tap,
    tap_from,
    send_clock,
    follow_clock,
    list_ports,
    help,
    version,
    usage_error,
  };
  Mode mode = Mode::tempos;
  /// The arguments as main receives them, the program's name first.
  std::span<char* const> argv;
  ResultOptions results;
  TapOptions tap;
  ClockOptions clock;
  /// The tempos in their order; none means standard input.
  std::vector<TempoOperand> operands;
  /// For a usage error: the one line that says what is wrong, without the
  /// program's name and the hint that follows.
  std::string error;
  /// The locale's character set is UTF-8: text from outside shows as UTF-8.
  bool utf8_locale = true;
  /// The engine of the run's arithmetic, by the `87` setting.
  EngineKind engine = kPreferredEngine;
  /// For help: -h alone asked for it, which gives the summary rather than
  /// every option.
  bool brief_help = false;
};

/// Reads the arguments after the program's name with getopt_long: long
/// options (--name, --name=value, --name value), short ones (-p 2, -p2,
/// bundled as -th). A word that begins with "-" and a letter, or with "--",
/// is an option; any other word is a tempo (-5, -.5 and -&H1 too) and "-"
/// reads standard input; after "--" every word is a tempo. A usage error
/// anywhere refuses the whole command line, --help and --version included;
/// otherwise --help wins over --version, and both over the tempos.
CommandLineRequest read_command_line(std::span<char* const> arguments, bool utf8_locale);

}  // namespace bpm
