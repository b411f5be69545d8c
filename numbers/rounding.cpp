/*
 * Runs the rounding template on the selected engine, turning bits into its values and back.
 */
#include "numbers/rounding.hpp"

#include "numbers/arithmetic_mode.hpp"

namespace bpm {

Extended round_places(Extended x, std::int16_t places) {
  return on_selected_engine(
      [&]<class E>(E) { return bits_of(round_places(from_bits<E>(x), places)); });
}

}  // namespace bpm
