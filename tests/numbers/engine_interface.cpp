// Each engine behind the one interface of virtual calls.
#include "tests/numbers/engine_interface.hpp"

#include "numbers/arithmetic_state.hpp"
#include "numbers/emulation_engine.hpp"
#include "numbers/x87_engine.hpp"
#include "tests/numbers/bit_arithmetic.hpp"

namespace bpm {

namespace {

// Lets the tests call either engine through virtual functions and choose the one that carries out
// their arithmetic. The adapter turns bits into the engine's own value, runs its static operation
// and turns the result back into bits. native_engine and emulation_engine each hand out a single
// static adapter, and select_engine recognises the native one by its address to set the engine
// kind in test_arithmetic().
template <ArithmeticEngine E>
class EngineAdapter final : public Engine {
 public:
  Extended from_single(single value) const override { return E::to_bits(E::from_single(value)); }
  Extended from_integer(std::int64_t value) const override {
    return E::to_bits(E::from_integer(value));
  }
  Outcome<Extended> multiply(Extended a, Extended b) const override {
    return bits(E::multiply(E::from_bits(a), E::from_bits(b)));
  }
  Outcome<Extended> divide(Extended dividend, Extended divisor) const override {
    return bits(E::divide(E::from_bits(dividend), E::from_bits(divisor)));
  }
  Outcome<Extended> round_to_integer(Extended x) const override {
    return bits(E::round_to_integer(E::from_bits(x)));
  }
  Outcome<Order> compare(Extended a, Extended b) const override {
    return E::compare(E::from_bits(a), E::from_bits(b));
  }
  Outcome<single> to_single(Extended x) const override { return E::to_single(E::from_bits(x)); }
  Outcome<std::int64_t> to_integer(Extended x) const override {
    return E::to_integer(E::from_bits(x));
  }
  const char* name() const override { return E::kName; }

 private:
  // Converts the value alone; the flags pass through unchanged, so the tests see what the engine
  // raised.
  static Outcome<Extended> bits(Outcome<typename E::Value> outcome) {
    return {E::to_bits(outcome.value), outcome.flags};
  }
};

}  // namespace

const Engine* native_engine() {
#if BPMDELAY_HAS_X87
  static const EngineAdapter<X87Engine> engine;
  return &engine;
#else
  return nullptr;
#endif
}

const Engine& emulation_engine() {
  static const EngineAdapter<EmulationEngine> engine;
  return engine;
}

void select_engine(const Engine& engine) {
  // Compares addresses, not types: any engine other than the native adapter selects the emulation.
  // Where native_engine() is nullptr no reference can match it, so x87 is not selected there.
  test_arithmetic().engine = &engine == native_engine() ? EngineKind::x87 : EngineKind::emulation;
}

const Engine& current_engine() {
  return test_arithmetic().engine == EngineKind::x87 ? *native_engine() : emulation_engine();
}

}  // namespace bpm
