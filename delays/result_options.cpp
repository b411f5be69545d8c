#include "delays/answer_options.hpp"

namespace bpm {

bool AnswerOptions::classic_block() const {
  return notes == form_notes() && places == 0 && !hz;
}

}  // namespace bpm
