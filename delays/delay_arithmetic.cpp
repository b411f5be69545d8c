// The delay arithmetic on the engine of the caller's state.
#include "delays/delay_arithmetic.hpp"

namespace bpm {

bool tempo_in_range(ArithmeticState& state, single bpm) {
  // The explicit <E> selects the template; without it the call would resolve to this same function
  // and recurse.
  return on_engine(state.engine, [&]<class E>(E) { return tempo_in_range<E>(state, bpm); });
}

bool take_tempo(ArithmeticState& state, single& bpm, Extended typed) {
  // False does not mean bpm is unchanged: 40000 fits a single, so it is stored before the range
  // check refuses it.
  return on_engine(state.engine,
                   [&]<class E>(E) { return take_tempo(state, bpm, from_bits<E>(typed)); });
}

void compute_delays(ArithmeticState& state, DelayVariables& v,
                    void (*before_rounding)(int rounding)) {
  on_engine(state.engine, [&]<class E>(E) {
    // The template would call a null pointer, so its do-nothing default takes over.
    if (before_rounding == nullptr) return compute_delays<E>(state, v);
    compute_delays<E>(state, v, before_rounding);
  });
}

}  // namespace bpm
