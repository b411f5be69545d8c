#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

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
  enum class Kind : std::uint8_t { tempos, tap, help, version, usage_error };
  Kind kind = Kind::tempos;
  ResultOptions results;
  TapOptions tap;
  /// The tempos in their order; none means standard input.
  std::vector<TempoOperand> operands;
  /// For a usage error: the one line that says what is wrong, without the
  /// program's name.
  std::string error;
};

/// Reads the arguments after the program's name. Options are long ones
/// (--name or --name=value) and -h; "--" ends them, and "-" is standard
/// input. Any other argument is a tempo, -5 included. An unknown option or a
/// bad value refuses the whole command line; otherwise --help wins over
/// --version, and both over the tempos.
CommandLineRequest read_command_line(std::span<char* const> arguments, bool utf8_locale);

}  // namespace bpm
