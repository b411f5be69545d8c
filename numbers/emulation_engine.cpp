// Placeholder until the software engine lands: the native engine stands in.
#include "numbers/engine.hpp"

namespace bpm {

const Engine& emulation_engine() { return *native_engine(); }

}  // namespace bpm
