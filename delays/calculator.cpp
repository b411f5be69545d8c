// The calculator of each engine: the tempo calculator made for it, behind
// the one interface.
#include "delays/calculator.hpp"

namespace bpm {

namespace {

template <ArithmeticEngine E>
class CalculatorOn final : public Calculator {
 public:
  explicit CalculatorOn(const ResultOptions& options) : calculator_(options) {}
  TempoReading calculate(std::string_view typed, TempoResult& result) const override {
    return calculator_.calculate(typed, result);
  }

 private:
  TempoCalculator<E> calculator_;
};

}  // namespace

std::unique_ptr<Calculator> make_calculator(EngineKind engine, const ResultOptions& options) {
  return on_engine(engine, [&]<class E>(E) -> std::unique_ptr<Calculator> {
    return std::make_unique<CalculatorOn<E>>(options);
  });
}

}  // namespace bpm
