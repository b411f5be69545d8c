#include "pc/break_request.hpp"

#include <csignal>

#include "pc/program_exit.hpp"

namespace bpm {

namespace {
volatile std::sig_atomic_t g_break_request = 0;
}

void request_break() noexcept {
  g_break_request = 1;
}

bool take_break_request() noexcept {
  if (g_break_request == 0) return false;
  g_break_request = 0;
  return true;
}

void clear_break_request() noexcept {
  g_break_request = 0;
}
bool break_requested() noexcept {
  return g_break_request != 0;
}

void check_break() {
  if (take_break_request()) throw BreakRequest{};
}

}  // namespace bpm
