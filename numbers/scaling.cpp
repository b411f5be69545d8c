/*
 * Passes extended bits through the scaling template on the selected engine and returns bits.
 */
#include "numbers/scaling.hpp"

#include "numbers/arithmetic_mode.hpp"

namespace bpm {

Extended scale_by_power_of_ten(Extended v, std::int16_t m) {
  return on_selected_engine(
      [&]<class E>(E) { return bits_of(scale_by_power_of_ten(from_bits<E>(v), m)); });
}

}  // namespace bpm
