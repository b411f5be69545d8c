// The calculator of each engine: the tempo calculator made for it, behind
// the one interface.
#include "delays/calculator.hpp"

namespace bpm {

namespace {

// Holds the tempo and delay-time calculators for one engine and passes each call straight to them,
// so E is fixed once, at construction, and callers see only the virtual interface.
template <ArithmeticEngine E>
class CalculatorOn final : public Calculator {
 public:
  CalculatorOn(const ResultOptions& options, int tempo_places)
      : calculator_(options), delay_times_(options, tempo_places) {}
  TempoReading calculate(std::string_view typed, TempoResult& result) const override {
    return calculator_.calculate(typed, result);
  }
  TempoReading calculate_delay_time(std::string_view typed,
                                    DelayTimeResult& result) const override {
    return delay_times_.calculate(typed, result);
  }

 private:
  TempoCalculator<E> calculator_;
  DelayTimeCalculator<E> delay_times_;
};

}  // namespace

std::unique_ptr<Calculator> make_calculator(EngineKind engine, const ResultOptions& options,
                                            int tempo_places) {
  // The lambda's argument serves only to deduce E. The explicit return type is needed because each
  // engine makes a different CalculatorOn, and all must come back as one pointer type.
  return on_engine(engine, [&]<class E>(E) -> std::unique_ptr<Calculator> {
    return std::make_unique<CalculatorOn<E>>(options, tempo_places);
  });
}

}  // namespace bpm
