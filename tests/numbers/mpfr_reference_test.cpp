// The emulation against correctly rounded results from MPFR: products,
// quotients, the rounding to a whole number and the store into a single, on
// random finite operands with the edges of both ranges and many ties.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
// clang-format off
#include <stdint.h>  // before mpfr.h, for its intmax_t functions
#include <mpfr.h>
// clang-format on

#include "tests/numbers/engine_interface.hpp"
#include "tests/numbers/operands.hpp"

namespace bpm {
namespace {

using test::kRandomCases;
const Engine& emulation = emulation_engine();

/// An MPFR number of a fixed precision.
class Real {
 public:
  explicit Real(mpfr_prec_t precision) { mpfr_init2(value_, precision); }
  ~Real() { mpfr_clear(value_); }
  Real(const Real&) = delete;
  Real& operator=(const Real&) = delete;
  mpfr_ptr get() { return value_; }

 private:
  mpfr_t value_;
};

/// Runs an MPFR operation within an exponent range, rounding to nearest, and
/// brings the result into the denormals of the range as gradual underflow.
/// Returns whether it overflowed.
template <typename Operation>
bool in_range(mpfr_ptr result, mpfr_exp_t emin, mpfr_exp_t emax, Operation operation) {
  const mpfr_exp_t saved_min = mpfr_get_emin(), saved_max = mpfr_get_emax();
  mpfr_set_emin(emin);
  mpfr_set_emax(emax);
  mpfr_clear_flags();
  int ternary = operation();
  ternary = mpfr_check_range(result, ternary, MPFR_RNDN);
  mpfr_subnormalize(result, ternary, MPFR_RNDN);
  const bool overflow = mpfr_overflow_p() != 0;
  mpfr_set_emin(saved_min);
  mpfr_set_emax(saved_max);
  return overflow;
}

// A double-extended number is 0.1xxx × 2^e in MPFR's terms with e from
// -16444 (the smallest denormal, 2^-16445) to 16384; a single's from -148 to 128.
constexpr mpfr_exp_t kExtendedMin = -16444, kExtendedMax = 16384;
constexpr mpfr_exp_t kSingleMin = -148, kSingleMax = 128;

void set_real(mpfr_ptr r, Extended x) {
  const int biased = biased_exponent(x) == 0 ? 1 : biased_exponent(x);
  mpfr_set_uj(r, x.significand, MPFR_RNDN);
  mpfr_mul_2si(r, r, biased - kExtendedBias - 63, MPFR_RNDN);
  if (is_negative(x)) mpfr_neg(r, r, MPFR_RNDN);
}

Extended extended_of(mpfr_ptr r) {
  const auto sign = static_cast<std::uint16_t>(mpfr_signbit(r) ? 0x8000 : 0);
  if (mpfr_inf_p(r)) return {test::kTopBit, static_cast<std::uint16_t>(sign | 0x7FFF)};
  if (mpfr_zero_p(r)) return {0, sign};
  const mpfr_exp_t e = mpfr_get_exp(r);
  Real scaled(64);
  mpfr_abs(scaled.get(), r, MPFR_RNDN);
  mpfr_mul_2si(scaled.get(), scaled.get(), 64 - e, MPFR_RNDN);
  const std::uint64_t m = mpfr_get_uj(scaled.get(), MPFR_RNDN);
  const long biased = e - 1 + kExtendedBias;
  if (biased >= 1) return {m, static_cast<std::uint16_t>(sign | biased)};
  return {m >> (1 - biased), sign};
}

/// A random finite, non-zero operand.
Extended finite_operand(test::OperandSource& source) {
  for (;;) {
    const Extended x = source.operand();
    if (is_finite(x) && !is_zero(x)) return x;
  }
}

void expect_extended(const Outcome<Extended>& got, mpfr_ptr want, bool overflow, const char* what,
                     Extended a, Extended b) {
  ASSERT_EQ(got.value, extended_of(want))
      << what << " " << test::hex(a) << ", " << test::hex(b) << " gave " << test::hex(got.value)
      << ", MPFR " << test::hex(extended_of(want));
  ASSERT_EQ((got.flags & kFlagOverflow) != 0, overflow) << what << " " << test::hex(a);
}

TEST(MpfrReference, MultiplyAndDivide) {
  test::OperandSource source(0x3F5E0001);
  Real a(64), b(64), result(64);
  for (int i = 0; i < kRandomCases; ++i) {
    const Extended x = finite_operand(source), y = finite_operand(source);
    set_real(a.get(), x);
    set_real(b.get(), y);
    bool overflow = in_range(result.get(), kExtendedMin, kExtendedMax,
                             [&] { return mpfr_mul(result.get(), a.get(), b.get(), MPFR_RNDN); });
    expect_extended(emulation.multiply(x, y), result.get(), overflow, "multiply", x, y);
    overflow = in_range(result.get(), kExtendedMin, kExtendedMax,
                        [&] { return mpfr_div(result.get(), a.get(), b.get(), MPFR_RNDN); });
    expect_extended(emulation.divide(x, y), result.get(), overflow, "divide", x, y);
  }
}

TEST(MpfrReference, RoundToIntegerTiesToEven) {
  test::OperandSource source(0x3F5E0002);
  Real a(64), result(64);
  for (int i = 0; i < kRandomCases; ++i) {
    const Extended x = finite_operand(source);
    set_real(a.get(), x);
    mpfr_roundeven(result.get(), a.get());
    expect_extended(emulation.round_to_integer(x), result.get(), false, "round", x, x);
  }
}

std::uint32_t single_of(mpfr_ptr r) {
  return std::bit_cast<std::uint32_t>(mpfr_get_flt(r, MPFR_RNDN));
}

TEST(MpfrReference, StoreIntoSingleAndTheDoubleRoundingOfAQuotient) {
  test::OperandSource source(0x3F5E0003);
  Real a(64), b(64), quotient(64), stored(24);
  for (int i = 0; i < kRandomCases; ++i) {
    const Extended x = finite_operand(source);
    set_real(a.get(), x);
    bool overflow = in_range(stored.get(), kSingleMin, kSingleMax,
                             [&] { return mpfr_set(stored.get(), a.get(), MPFR_RNDN); });
    Outcome<single> got = emulation.to_single(x);
    ASSERT_EQ(std::bit_cast<std::uint32_t>(got.value), single_of(stored.get())) << test::hex(x);
    ASSERT_EQ(got.flags == kFlagOverflow, overflow) << test::hex(x);

    // A quotient rounded to 64 bits, then again to 24: never to 24 at once.
    const Extended y = finite_operand(source);
    set_real(b.get(), y);
    in_range(quotient.get(), kExtendedMin, kExtendedMax,
             [&] { return mpfr_div(quotient.get(), a.get(), b.get(), MPFR_RNDN); });
    overflow = in_range(stored.get(), kSingleMin, kSingleMax,
                        [&] { return mpfr_set(stored.get(), quotient.get(), MPFR_RNDN); });
    const Outcome<Extended> q = emulation.divide(x, y);
    if (!is_finite(q.value)) continue;
    got = emulation.to_single(q.value);
    ASSERT_EQ(std::bit_cast<std::uint32_t>(got.value), single_of(stored.get()))
        << test::hex(x) << " / " << test::hex(y);
    ASSERT_EQ(got.flags == kFlagOverflow, overflow) << test::hex(x) << " / " << test::hex(y);
  }
}

}  // namespace
}  // namespace bpm
