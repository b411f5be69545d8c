/*
 * Runs the header's templates on the selected engine, for callers that do not name one.
 */
#include "delays/delay_arithmetic.hpp"

#include "numbers/arithmetic_mode.hpp"

namespace bpm {

bool tempo_in_range(single bpm) {
  return on_selected_engine([&]<class E>(E) { return tempo_in_range<E>(bpm); });
}

bool take_tempo(single& bpm, Extended typed) {
  return on_selected_engine([&]<class E>(E) { return take_tempo(bpm, from_bits<E>(typed)); });
}

void compute_delays(DelayVariables& v, void (*before_rounding)(int rounding)) {
  on_selected_engine([&]<class E>(E) {
    // A null hook cannot be called, so the template's do-nothing default takes its place.
    if (before_rounding == nullptr) return compute_delays<E>(v);
    compute_delays<E>(v, before_rounding);
  });
}

}  // namespace bpm
