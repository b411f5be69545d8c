// The interrupt request's flag, which signal handlers set.
#include "terminal/interrupt_request.hpp"

#include <csignal>

namespace bpm {

namespace {
// Holds a single pending request, set from signal handlers and polled by ordinary code;
// sig_atomic_t keeps each access whole, and volatile makes every look read it afresh.
volatile std::sig_atomic_t g_interrupt_request = 0;
}

void request_interrupt() noexcept {
  g_interrupt_request = 1;
}

bool take_interrupt_request() noexcept {
  if (g_interrupt_request == 0) return false;
  // Requests made since the last take collapse into this one: two interrupts before a look give
  // true once, then false.
  g_interrupt_request = 0;
  return true;
}

void clear_interrupt_request() noexcept {
  g_interrupt_request = 0;
}

bool interrupt_requested() noexcept {
  return g_interrupt_request != 0;
}

}  // namespace bpm
