// Where in the script the next service call stands, for the error report.
#pragma once

#include <cstdint>

namespace bpm {

/// Records where in the script the next service call stands, so that a
/// run-time error report can name it. 0 means no location.
void set_code_location(std::uint16_t location);

/// Where the failing call stands, as the report shows it: the number of its
/// code segment (the script has one, number 0) times 65,536 plus the offset
/// of the call's last byte; 0 when no call is known.
std::uint32_t code_location();

}  // namespace bpm
