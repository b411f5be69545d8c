#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace bpm {

enum class Setting { absent, yes, no };

/// Looks the name up in the environment strings, in their order: the first
/// string that starts with the exact name followed by its end, "=" or a blank
/// decides; the value's first letter T or Y is yes, F or N is no.
Setting read_setting(const std::vector<std::string>& environment, std::string_view name);

}  // namespace bpm
