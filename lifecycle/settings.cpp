// The four settings the start-up reads, in their order.
#include "lifecycle/settings.hpp"

namespace bpm {

StartupSettings read_startup_settings(const std::vector<std::string>& environment) {
  StartupSettings settings;
  settings.coprocessor = read_setting(environment, "87");
  settings.cga_snow_check = read_setting(environment, "CGASNOWCHK");
  settings.hercules = read_setting(environment, "HERC");
  settings.vga = read_setting(environment, "VGA");
  return settings;
}

}  // namespace bpm
