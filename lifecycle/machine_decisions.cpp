// The decisions the start-up takes from the machine and the settings.
#include "lifecycle/machine_decisions.hpp"

#include "numbers/engine_choice.hpp"

namespace bpm {

namespace {

constexpr std::uint8_t kMonochromeTextMode = 7;

/// The adapter test of a colour mode. A terminal answers the EGA and display
/// combination queries as a VGA would, and a VGA shows no snow.
constexpr bool kAdapterIsPlainColour = false;

}  // namespace

bool coprocessor_used(const MachineDescription& machine, Setting setting_87) {
  if (!coprocessor_allowed(setting_87)) return false;
  // On an 8086-class machine only the status-word probe counts, whatever
  // `87` says; the description's flag is what the probe would find.
  if (machine.processor_class == 1) return machine.coprocessor;
  return setting_87 == Setting::yes || machine.coprocessor;
}

bool snow_safe_output(std::uint8_t video_mode, Setting cga_snow_check) {
  if (video_mode == kMonochromeTextMode) return false;
  if (cga_snow_check != Setting::absent) return cga_snow_check == Setting::yes;
  return kAdapterIsPlainColour;
}

}  // namespace bpm
