// What the program needs of its machine, and the checks that refuse a start.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "pc/platform.hpp"

namespace bpm {

/// What the program needs of its machine, fixed when it is built.
struct BuildRequirements {
  /// Paragraphs from the start of the program's memory block, its 256-byte
  /// prefix included, up to the end of its code and data.
  std::uint32_t memory_need = 0x1523;
  bool requires_coprocessor = false;
  bool requires_80286 = false;
  bool requires_80386 = false;
};

/// The requirements of this build: only the DOS version and the memory can
/// refuse a start.
inline constexpr BuildRequirements kThisBuild{};

/// A start-up check that failed: its code (which only selects the message)
/// and the message, written without a line end.
struct StartupRefusal {
  std::uint16_t code;
  std::string_view message;
};

/// Runs the start-up checks in their order and returns the first failure.
std::optional<StartupRefusal> first_failed_check(const MachineDescription& machine,
                                                 bool coprocessor_used,
                                                 const BuildRequirements& build = kThisBuild);

/// The bytes of the memory block beyond the program, from which string
/// storage is taken; 0 when the block is too small for the program.
std::uint32_t memory_beyond_program(const MachineDescription& machine,
                                    const BuildRequirements& build = kThisBuild);

}  // namespace bpm
