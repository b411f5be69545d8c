// The environment strings of the process and what the program reads of them:
// the settings, the variables, the locale's character set.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace bpm {

/// The value of an environment setting: a yes, a no, or not given (absent,
/// empty, or a value that is neither).
enum class Setting { absent, yes, no };

/// The environment strings in their own order, each "NAME=value" or as
/// given: what every mode of the program is handed.
using Environment = std::vector<std::string>;

// Everything the program reads of its environment is read here, from the
// strings that process_environment gives.

/// The environment strings of the running process, in their own order, each
/// "NAME=value" or as given.
std::vector<std::string> process_environment();

/// The value of the first environment string that sets the name, or null.
const char* environment_value(const std::vector<std::string>& environment, std::string_view name);
/// The same in the running process's own environment; the value stays
/// valid while the environment is not changed.
const char* process_environment_value(std::string_view name);

/// The name of the locale that the variables LC_ALL, LC_CTYPE and LANG
/// choose (the first that is set and not empty), in lower case; "c" when
/// none is set. Each may be null.
std::string chosen_locale(const char* lc_all, const char* lc_ctype, const char* lang);
/// Whether the locale's character set is UTF-8, from the variables that
/// choose it (LC_ALL, then LC_CTYPE, then LANG; the first that is set and
/// not empty decides). Each may be null.
bool locale_is_utf8(const char* lc_all, const char* lc_ctype, const char* lang);
/// The same from the environment strings.
bool utf8_locale(const std::vector<std::string>& environment);

/// Looks the name up in the environment strings, in their order: the first
/// string that starts with the exact name followed by its end, "=" or a blank
/// decides; the value's first letter T or Y is yes, F or N is no.
Setting read_setting(const std::vector<std::string>& environment, std::string_view name);

}  // namespace bpm
