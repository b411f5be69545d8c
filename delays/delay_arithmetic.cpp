#include "script/delay_arithmetic.hpp"

#include "numbers/arithmetic_mode.hpp"

namespace bpm {

bool tempo_in_range(single bpm) {
  return on_selected_engine([&]<class E>(E) { return tempo_in_range<E>(bpm); });
}

bool take_tempo(single& bpm, Extended typed) {
  return on_selected_engine([&]<class E>(E) { return take_tempo(bpm, from_bits<E>(typed)); });
}

void compute_delays(DelayVariables& v, std::uint16_t first_location) {
  on_selected_engine([&]<class E>(E) { compute_delays<E>(v, first_location); });
}

}  // namespace bpm
