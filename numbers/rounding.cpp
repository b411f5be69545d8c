#include "numbers/rounding.hpp"

#include "numbers/arithmetic.hpp"
#include "numbers/scaling.hpp"
#include "platform/program_exit.hpp"

namespace bpm {

Extended round_places(Extended x, std::int16_t places) {
  if (static_cast<std::uint16_t>(places) > 18) raise_error(5);
  const Extended power = scale_by_power_of_ten(load(std::int64_t{1}), places);
  const Extended whole = round_to_integer(multiply(x, power));
  return divide(whole, power);
}

}  // namespace bpm
