#include "tap/tap_session.cpp"

#include "numbers/arithmetic_state.hpp"

namespace bpm {

int run_tap_mode(const ResultOptions& result_options, const TapOptions& tap_options, ByteSink& out,
                 ByteSink& err, bool utf8_locale, EngineKind engine) {
  return on_engine(engine, [&]<class E>(E) {
    return run_tap_mode<E>(result_options, tap_options, out, err, utf8_locale);
  });
}

}  // namespace bpm
