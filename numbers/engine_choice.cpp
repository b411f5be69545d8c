// The engine of a run from its `87` setting.
#include "numbers/engine_choice.hpp"

namespace bpm {

bool coprocessor_allowed(Setting setting_87) {
  return setting_87 != Setting::no;
}

EngineKind engine_for(bool coprocessor_used) {
  return coprocessor_used && kHasNativeEngine ? EngineKind::x87 : EngineKind::emulation;
}

EngineKind engine_of(const std::vector<std::string>& environment) {
  return engine_for(coprocessor_allowed(read_setting(environment, "87")));
}

}  // namespace bpm
