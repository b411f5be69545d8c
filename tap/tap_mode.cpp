/*
 * Hands the selected engine's type to the tap mode template, with no companion.
 */
#include "tap/tap_mode.hpp"

#include "numbers/arithmetic_mode.hpp"

namespace bpm {

int run_tap_mode(const ResultOptions& result_options, const TapOptions& tap_options, ByteSink& out,
                 ByteSink& err, bool utf8_locale) {
  // Without its explicit template argument the inner call would choose this same function and
  // recurse endlessly.
  return on_selected_engine([&]<class E>(E) {
    return run_tap_mode<E>(result_options, tap_options, out, err, utf8_locale);
  });
}

}  // namespace bpm
