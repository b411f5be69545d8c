#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "delays/clock_options.hpp"
#include "delays/result_options.hpp"
#include "delays/tap_tempo.hpp"

namespace bpm {

/// One tempo to work out: an argument, or "-" for every line of standard input.
struct TempoOperand {
  std::string_view text;
  bool standard_input = false;
};

/// What the command line asks for.
struct CommandLineRequest {
  enum class Kind : std::uint8_t { tempos, tap, clock, help, version, usage_error };
  Kind kind = Kind::tempos;
  ResultOptions results;
  TapOptions tap;
  /// For `clock`: MIDI clock sent, followed, or its ports listed.
  ClockOptions clock;
  /// The tempos in their order; none means standard input.
  std::vector<TempoOperand> operands;
  /// For a usage error: the one line that says what is wrong, without the
  /// program's name and the hint that follows.
  std::string error;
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
