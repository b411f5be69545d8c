#pragma once

#include <string>
#include <vector>

namespace bpm {

/// The value of an environment setting: a yes, a no, or not given (absent,
/// empty, or a value that is neither).
enum class Setting { absent, yes, no };

/// The environment strings of the running process, in their own order, each
/// "NAME=value" or as given.
std::vector<std::string> process_environment();

}  // namespace bpm
