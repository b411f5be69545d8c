// The platform of the running program.
#include "pc/platform.hpp"

#include <cassert>

namespace bpm {

namespace {
Platform* g_platform = nullptr;
}

Platform& platform() {
  assert(g_platform != nullptr);
  return *g_platform;
}

void install_platform(Platform& installed) {
  g_platform = &installed;
}

}  // namespace bpm
