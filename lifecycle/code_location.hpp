#pragma once

#include <cstdint>

namespace bpm {

// set_code_location, called by the script before each service call, is
// declared with the services.

/// Where the failing call stands, as the report shows it: the number of its
/// code segment (the script has one, number 0) times 65,536 plus the offset
/// of the call's last byte; 0 when no call is known.
std::uint32_t code_location();

}  // namespace bpm
