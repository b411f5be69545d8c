// The clock followed among those that send to the follower's port, and
// the others counted until their ports go away.
#include "clock/clock_source.hpp"

#include <algorithm>

namespace bpm {

namespace {

bool is_clock(MidiEvent::Kind kind) {
  using Kind = MidiEvent::Kind;
  return kind == Kind::tick || kind == Kind::start || kind == Kind::stop || kind == Kind::resume;
}

}  // namespace

bool ClockSource::follows(const MidiEvent& event) {
  using Kind = MidiEvent::Kind;
  if (event.kind == Kind::gone || event.kind == Kind::disconnected) {
    forget(event.from);
    return false;
  }
  if (!is_clock(event.kind)) return false;
  if (only_) return event.from == *only_;
  if (!followed_) {
    followed_ = event.from;
    std::erase(others_, event.from);
  }
  if (event.from == *followed_) return true;
  if (std::find(others_.begin(), others_.end(), event.from) == others_.end()) {
    others_.push_back(event.from);
  }
  return false;
}

void ClockSource::forget(const PortAddress& port) {
  // A client gone takes all of its ports with it.
  const auto matches = [&port](const PortAddress& known) {
    return known.client == port.client && (port.port == -1 || known.port == port.port);
  };
  std::erase_if(others_, matches);
  if (followed_ && matches(*followed_)) followed_.reset();
}

}  // namespace bpm
