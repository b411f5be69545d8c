// The choice of the engine for a run: the `87` setting's rule, made once
// when the run starts.
#pragma once

#include <string>
#include <vector>

#include "io/environment.hpp"
#include "numbers/arithmetic_state.hpp"

namespace bpm {

/// Whether the `87` setting lets the coprocessor be used: `87`=N (or F)
/// forbids it; any other value, or none, lets a coprocessor that is there
/// be used.
bool coprocessor_allowed(Setting setting_87);

/// The engine of a run that uses the coprocessor or not: the x87 unit's
/// when it is to be used and the host has one, the emulation otherwise.
EngineKind engine_for(bool coprocessor_used);

/// The engine of a run on this host, by the `87` setting of its environment.
EngineKind engine_of(const std::vector<std::string>& environment);

}  // namespace bpm
