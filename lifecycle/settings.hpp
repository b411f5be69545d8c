// The environment settings that the start-up reads itself.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "io/environment.hpp"

namespace bpm {

/// The settings that the start-up reads itself, in the order it reads them;
/// `101KEY` follows, handed to the keyboard when it chooses its services.
struct StartupSettings {
  /// `87`: no forbids the coprocessor, yes declares one.
  Setting coprocessor = Setting::absent;
  /// `CGASNOWCHK`: snow-safe screen output on or off.
  Setting cga_snow_check = Setting::absent;
  /// `HERC` and `VGA` only matter to graphics modes, which this program has none of.
  Setting hercules = Setting::absent;
  Setting vga = Setting::absent;
};

/// Reads `87`, `CGASNOWCHK`, `HERC` and `VGA`, in this order.
StartupSettings read_startup_settings(const std::vector<std::string>& environment);

}  // namespace bpm
