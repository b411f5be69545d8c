// The steps of the arithmetic that start from singles and store a single,
// carried out in double with the same results.
#pragma once

#include <cstdint>

#include "numbers/extended.hpp"

namespace bpm {

// Steps of the arithmetic that start from singles and store their result as
// a single, carried out in double: each gives the same single as the
// extended operations it stands for, on every engine, as long as those
// raise nothing (the caller keeps to values that cannot overflow, divide by
// zero or meet an invalid operand).
//
// Why: the single that a store gives is the nearest to the extended result;
// it is the nearest to the exact result as well unless the rounding to
// extended moved the value onto or across a midpoint between two
// neighbouring singles (or across a single). Rounding to double moves it by
// at most 2^-53 of its size, to extended by less; so where the exact result
// lies more than 2^-53 of its size away from every midpoint that is not
// itself, both ways store the single nearest to the exact result, and a
// result that is a midpoint or a single is exact in both. The proofs below
// show that margin.

/// a ÷ b of two singles, stored. With a = A 2^i, b = B 2^j (A, B below 2^24)
/// and a midpoint M 2^k (M below 2^25) of the quotient's binade: a - M 2^k b
/// is a multiple of 2^min(i, j+k), so when it is not 0 the quotient lies at
/// least 2^k / B > 2^(k-24) from the midpoint, more than 2^-49 of its size
/// (below 2^(k+25)), or at least 2^(i-j) / B, more than 2^-24 of its size.
[[gnu::always_inline]] inline single quotient_stored(single a, single b) {
  return static_cast<single>(static_cast<double>(a) / static_cast<double>(b));
}

/// x × n ÷ d, as one product and one quotient in extended, stored: n from 1
/// to 2^29, d from 1 to below 2^28. The product has at most 24 + 29 bits, exact in
/// double as in extended; then as above, with a dividend X n 2^i (X n below
/// 2^53) and the divisor d: the quotient lies more than 2^-25 / d of its
/// size from a midpoint, or more than 1 / (X n) > 2^-53.
[[gnu::always_inline]] inline single scaled_stored(single x, std::uint32_t n, std::uint32_t d) {
  return static_cast<single>(static_cast<double>(x) * n / d);
}

/// The whole number nearest to x, ties to even; a zero keeps its sign, and
/// so does a value that rounds to zero.
/// Below 2^(digits-1) in magnitude, adding 2^(digits-1) leaves no bit below
/// the units, so the sum's rounding makes the whole number and taking the
/// power off again is exact; from there on x is whole already.
template <typename Float, int Digits>
[[gnu::always_inline]] inline Float nearest_whole(Float x) {
  constexpr Float kShift = static_cast<Float>(std::uint64_t{1} << (Digits - 1));
  if (x > 0 && x < kShift) return (x + kShift) - kShift;
  if (x < 0 && x > -kShift) return -((-x + kShift) - kShift);
  return x;
}

/// The whole number nearest to x, ties to even, stored: the rounding of 0
/// places. Exact in either format, so the same single.
[[gnu::always_inline]] inline single whole_stored(single x) {
  return nearest_whole<single, 24>(x);
}

/// 10^Places, exact.
template <int Places>
inline constexpr double kPlacesPower = Places == 0   ? 1.0
                                       : Places == 1 ? 10.0
                                                     : 100.0;

/// x in units of the last of `Places` (0 to 2) decimal places, to the
/// nearest whole number, halves to even, as the extended rounding makes it
/// (x × 10^P, to a whole number): x × 10^P has at most 24 + 7 bits, exact
/// in double as in extended, and so is the whole number nearest to it, the
/// same one, which a double holds exactly.
template <int Places>
[[gnu::always_inline]] inline double units_of_places(single x) {
  static_assert(Places >= 0 && Places <= 2);
  if constexpr (Places == 0) {
    return whole_stored(x);
  } else {
    return nearest_whole<double, 53>(static_cast<double>(x) * kPlacesPower<Places>);
  }
}

/// A whole number W of such units, below 2^53 in magnitude, as
/// milliseconds: W ÷ 10^P, stored. As for a quotient above, W ÷ 10^P lies
/// more than 2^-25 / 100 or 1 / |W| > 2^-53 of its size from a midpoint
/// that it is not.
template <int Places>
[[gnu::always_inline]] inline single from_units(double units) {
  if constexpr (Places == 0) {
    return static_cast<single>(units);
  } else {
    return static_cast<single>(units / kPlacesPower<Places>);
  }
}

/// x rounded to `Places` (0 to 2) decimal places, halves to even, as
/// round_places does it, stored. When x is 2^23 or more it is whole, its
/// units hold x × 10^P exactly, and the quotient is x itself; below that
/// the units are under 2^30.
template <int Places>
[[gnu::always_inline]] inline single places_stored(single x) {
  if constexpr (Places == 0) {
    return whole_stored(x);
  } else {
    return from_units<Places>(units_of_places<Places>(x));
  }
}

}  // namespace bpm
