// The code location of the script's next service call.
#include "lifecycle/code_location.hpp"

namespace bpm {

namespace {

/// The script's code is the program's only code segment.
constexpr std::uint32_t kScriptSegment = 0;

std::uint16_t g_offset = 0;

}  // namespace

void set_code_location(std::uint16_t location) {
  g_offset = location;
}

std::uint32_t code_location() {
  return kScriptSegment * 0x10000 + g_offset;
}

}  // namespace bpm
