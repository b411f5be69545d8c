// The break request is the terminal's interrupt request: Ctrl+C, as SIGINT,
// is the form's Ctrl+Break.
#include "pc/break_request.hpp"

#include "pc/program_exit.hpp"
#include "terminal/interrupt_request.hpp"

namespace bpm {

void request_break() noexcept {
  request_interrupt();
}

bool take_break_request() noexcept {
  return take_interrupt_request();
}

void clear_break_request() noexcept {
  clear_interrupt_request();
}

bool break_requested() noexcept {
  return interrupt_requested();
}

void check_break() {
  if (take_break_request()) throw BreakRequest{};
}

}  // namespace bpm
