// The text that --help writes.
#pragma once

#include <string_view>

namespace bpm {

/// The text that --help writes: every option, within 80 columns.
std::string_view help_text();
/// The text that -h writes: what the program does, its usage and the
/// common options, within 25 lines.
std::string_view brief_help_text();

/// What ends every usage error's line: where to read more.
inline constexpr std::string_view kUsageHint = "(try 'bpmdelay --help')";

}  // namespace bpm
