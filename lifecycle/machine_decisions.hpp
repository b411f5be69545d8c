// What the start-up decides from the machine and the settings: the
// coprocessor, and snow-safe output.
#pragma once

#include <cstdint>

#include "lifecycle/settings.hpp"
#include "pc/platform.hpp"

namespace bpm {

/// Whether the arithmetic runs on the coprocessor: `87` = no forbids it; an
/// 8086-class machine must answer the status-word probe; a later processor
/// has one when `87` declares it or the equipment word reports it.
bool coprocessor_used(const MachineDescription& machine, Setting setting_87);

/// Whether cell stores wait for the display: never in monochrome mode 7; in a
/// colour mode `CGASNOWCHK` decides when given, else only a plain colour
/// adapter needs it.
bool snow_safe_output(std::uint8_t video_mode, Setting cga_snow_check);

}  // namespace bpm
