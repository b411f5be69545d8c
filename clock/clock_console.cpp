// A MIDI mode's console: the wait for a key or the companion, with or
// without a terminal, and the block drawn and taken away.
#include "clock/clock_console.hpp"

#include <poll.h>

#include <algorithm>
#include <chrono>
#include <iterator>

#include "terminal/key_encoding.hpp"
#include "terminal/terminal_queries.hpp"
#include "terminal/terminal_signals.hpp"

namespace bpm {

// Runs a mode's waits and drawing beside its companion, with or without a terminal. When none
// opens, terminal_ stays null and the reason is dropped: show and erase then do nothing, and wait
// polls the companion alone.
ClockConsole::ClockConsole(TapCompanion& companion, const Environment& environment)
    : companion_(companion), room_wait_(companion) {
  std::string failure;
  terminal_ = LiveTerminal::open(LiveBlock::kLeave, failure);
  if (!terminal_) return;
  terminal_->wait_for_room_with(&room_wait_);
  keys_.emplace(key_encoding(environment, AsciiLocaleKeys::utf8), terminal_->signal_characters());
}

void ClockConsole::wait(std::optional<TapTime> deadline, Wake& wake) {
  wake.actions.clear();
  wake.terminal_gone = false;
  const auto earliest = [](std::optional<TapTime> a, std::optional<TapTime> b) {
    return a && b ? std::min(*a, *b) : a ? a : b;
  };
  // An empty time means no limit, so the sleep is endless only when neither the caller, the
  // companion nor the keys set one.
  deadline = earliest(deadline, companion_.due());
  if (terminal_) {
    deadline = earliest(deadline, keys_->deadline());
    const LiveInput input = terminal_->await_input(deadline, companion_.descriptors());
    companion_.take_turn();
    wake.terminal_gone = input.ended;
    keys_->take(input, wake.actions);
    return;
  }
  pollfd polls[8];
  nfds_t count = 0;
  for (const int fd : companion_.descriptors()) {
    if (count < std::size(polls)) polls[count++] = {fd, POLLIN, 0};
  }
  int timeout_ms = -1;
  if (deadline) {
    // Rounded up: 0.4 ms left sleeps 1 ms, where 0 would return at once, over and over. A passed
    // deadline gives 0, and one over a minute away wakes early.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(*deadline - LiveTerminal::now());
    timeout_ms = static_cast<int>(std::clamp<long long>(left.count(), 0, 60'000));
  }
  poll(polls, count, timeout_ms);
  companion_.take_turn();
}

bool ClockConsole::show(std::span<const std::string> lines) {
  if (!terminal_) return true;
  if (take_redraw_request()) block_.forget();
  const std::string_view bytes = block_.update(lines, terminal_->size());
  if (bytes.empty()) return true;
  // Noted before the write, so that a signal arriving midway already finds something to take away;
  // erase clears the note only after its bytes.
  terminal_->note_drawn(true);
  return terminal_->write(bytes);
}

void ClockConsole::erase() {
  if (!terminal_) return;
  terminal_->write_last(block_.erase());
  terminal_->note_drawn(false);
}

}  // namespace bpm
