// Whether a result is the classic block of the form's five notes.
#include "delays/result_options.hpp"

namespace bpm {

bool ResultOptions::classic_block() const {
  return notes == form_notes() && places == 0 && !hz && sample_rates.empty();
}

}  // namespace bpm
