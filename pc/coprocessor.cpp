// The one coprocessor of the running program.
#include "pc/coprocessor.hpp"

namespace bpm {

namespace {
ArithmeticState g_coprocessor;
}

ArithmeticState& coprocessor() {
  return g_coprocessor;
}

}  // namespace bpm
