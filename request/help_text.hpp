// The text that --help writes.
#pragma once

#include <string_view>

namespace bpm {

/// The text that --help writes.
std::string_view help_text();

}  // namespace bpm
