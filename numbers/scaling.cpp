#include "numbers/scaling.hpp"

#include "numbers/arithmetic.hpp"
#include "numbers/powers_of_ten.hpp"

namespace bpm {

Extended scale_by_power_of_ten(Extended v, std::int16_t m) {
  int remaining = m;
  const Extended& ten_to_4096 = POWERS_OF_TEN.large[9];
  if (remaining > 4096) {
    v = multiply(v, ten_to_4096);
    remaining -= 4096;
  }
  if (remaining < -4096) {
    v = divide(v, ten_to_4096);
    remaining += 4096;
  }
  if (remaining == 0) return v;

  const unsigned magnitude = static_cast<unsigned>(remaining < 0 ? -remaining : remaining);
  Extended power = load(std::int64_t{POWERS_OF_TEN.small[magnitude % 8]});
  unsigned octets = magnitude / 8;
  for (std::size_t bit = 0; octets != 0; ++bit, octets >>= 1) {
    if (octets & 1u) power = multiply(power, POWERS_OF_TEN.large[bit]);
  }
  return remaining > 0 ? multiply(v, power) : divide(v, power);
}

}  // namespace bpm
