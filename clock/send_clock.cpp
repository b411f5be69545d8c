// MIDI clock sent at a fixed tempo until q, Ctrl+C or an ending signal, with
// its one status line on the terminal.
#include "clock/send_clock.hpp"

#include <poll.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "block/live_block.hpp"
#include "block/live_terminal.hpp"
#include "clock/clock_peer.hpp"
#include "clock/clock_signals.hpp"
#include "midi/clock_sender.hpp"
#include "midi/midi_events.hpp"

namespace bpm {

namespace {

/// The keys that stop the clock: q and Ctrl+D, as in the tap mode.
bool stops(std::span<const std::uint8_t> bytes) {
  for (const std::uint8_t byte : bytes) {
    if (byte == 'q' || byte == 'Q' || byte == 0x04) return true;
  }
  return false;
}

}  // namespace

int send_clock(const std::string& port, double bpm) {
  Sequencer sequencer;
  const ClockPeer peer(sequencer, PortDirection::sending, port);
  MidiEvents events(sequencer, false);
  ClockSignals signals;
  std::string failure;
  const std::unique_ptr<LiveTerminal> terminal = LiveTerminal::open(LiveBlock::kLeave, failure);
  LiveBlock block;
  const auto show = [&](const std::string& line) {
    if (!terminal) return;
    const std::string lines[] = {line};
    const std::string_view bytes = block.update(lines, terminal->size());
    terminal->note_drawn(true);
    terminal->write(bytes);
  };
  std::string tempo = std::to_string(bpm);
  tempo.erase(tempo.find_last_not_of('0') + 1);
  if (tempo.back() == '.') tempo.pop_back();
  show("Sending MIDI clock at " + tempo + " BPM " + peer.where() + "; q or Ctrl+C stops");

  ClockSender sender(sequencer, bpm);
  std::vector<int> descriptors = sequencer.input_descriptors();
  descriptors.push_back(signals.descriptor());
  const auto end = [&](int status) {
    sender.stop();
    if (terminal) {
      terminal->write(block.erase());
      terminal->note_drawn(false);
    }
    return status;
  };
  for (;;) {
    const auto wait = sender.schedule();
    bool quit = false;
    if (terminal) {
      const LiveInput input = terminal->await_input(LiveTerminal::now() + wait, descriptors);
      quit = input.ended || stops(input.bytes);
    } else {
      std::array<pollfd, 8> polls{};
      std::size_t count = 0;
      for (const int fd : descriptors) {
        if (count < polls.size()) polls[count++] = {fd, POLLIN, 0};
      }
      poll(polls.data(), count, static_cast<int>(wait.count()));
    }
    if (const std::optional<int> signal = signals.take()) {
      if (*signal == SIGINT) return end(130);
      end(0);
      ClockSignals::end_by(*signal);
      return 128 + *signal;
    }
    while (const std::optional<MidiEvent> event = events.next()) peer.check(*event);
    peer.check_present(sequencer);
    if (quit) return end(0);
  }
}

}  // namespace bpm
