// The musical core behind one interface: made once for the engine a run
// chose, it answers every tempo of the run, so that the front ends need not
// be made for an engine themselves.
#pragma once

#include <memory>
#include <string_view>

#include "delays/delay_time.hpp"
#include "delays/result_options.hpp"
#include "delays/tempo_reading.hpp"
#include "delays/tempo_result.hpp"
#include "numbers/arithmetic_state.hpp"

namespace bpm {

/// Works out the results of tempos, as TempoCalculator does on one engine.
class Calculator {
 public:
  virtual ~Calculator() = default;
  /// Reads the tempo's text and, when it is accepted, fills its result;
  /// every tempo stands alone.
  virtual TempoReading calculate(std::string_view typed, TempoResult& result) const = 0;
  /// Reads a delay time's text and, when it is accepted, fills the tempo of
  /// each note value, as DelayTimeCalculator does.
  virtual TempoReading calculate_delay_time(std::string_view typed,
                                            DelayTimeResult& result) const = 0;
};

/// The calculator for the options (which must outlive it) on the engine;
/// `tempo_places` are the decimals of a delay time's tempos.
std::unique_ptr<Calculator> make_calculator(EngineKind engine, const ResultOptions& options,
                                            int tempo_places = kDelayTimeTempoPlaces);

}  // namespace bpm
