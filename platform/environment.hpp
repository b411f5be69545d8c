#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace bpm {

/// The value of an environment setting: a yes, a no, or not given (absent,
/// empty, or a value that is neither).
enum class Setting { absent, yes, no };

/// The environment strings of the running process, in their own order, each
/// "NAME=value" or as given.
std::vector<std::string> process_environment();

/// Looks the name up in the environment strings, in their order: the first
/// string that starts with the exact name followed by its end, "=" or a blank
/// decides; the value's first letter T or Y is yes, F or N is no.
Setting read_setting(const std::vector<std::string>& environment, std::string_view name);

}  // namespace bpm
