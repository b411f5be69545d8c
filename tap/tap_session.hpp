// The taps on the terminal, from the first drawing of the block to its
// erasing: each read of keys counted, the tempo of the count shown with its
// delays, and the key that ends the taps.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "block/live_display.hpp"
#include "block/live_results.hpp"
#include "block/live_terminal.hpp"
#include "delays/tap_tempo.hpp"
#include "request/tap_options.hpp"
#include "tap/tap_companion.hpp"
#include "tap/tap_keys.hpp"
#include "tap/tap_view.hpp"
#include "terminal/key_encoding.hpp"
#include "terminal/terminal_queries.hpp"

namespace bpm {

/// The taps on the terminal, from the first drawing of the block to its
/// erasing: every read of keys updates the count and then the block.
class TapSession {
 public:
  /// How the taps ended.
  enum class End : std::uint8_t {
    /// Enter, with a tempo in range shown.
    accepted,
    /// q, Ctrl+D, or the terminal gone.
    left,
    /// Ctrl+C.
    interrupted,
  };

  TapSession(const TapOptions& options, LiveResults& results, LiveTerminal& terminal,
             LiveDisplay& display, InputEncoding key_encoding, TapCompanion* companion = nullptr);

  End run();

 private:
  /// Asks the terminal where its cursor is, and waits a moment for the
  /// answer: after text on the cursor's line the block begins below it.
  /// Without an answer it begins at the cursor.
  std::optional<End> ask_column();
  /// Waits as the terminal does, and for the companion too, which then has
  /// its turn.
  LiveInput await_input(std::optional<TapTime> deadline);
  /// Counts what a wait brought: keys, signals, the deadline passed.
  std::optional<End> take_in(const LiveInput& input);
  /// The earliest of the moment a pending key is decided and the moment the
  /// pause ends the count, which the block then says.
  std::optional<TapTime> next_deadline() const;
  void note_pause(TapTime now);
  std::optional<End> act(const TimedKey& key);
  /// The tempo of the count as shown, its result worked out as the command line would.
  void read_count();
  bool draw();
  End finish(End end);

  TapCompanion* companion_;
  int places_;
  TapTempo tempo_;
  LiveResults& results_;
  LiveTerminal& terminal_;
  LiveDisplay& display_;
  TapKeys keys_;
  TerminalSize size_;
  TapReading reading_;
  bool counted_ = false;
  TapHint hint_ = TapHint::none;
  std::vector<std::string> lines_;
  std::vector<TimedKey> keys_read_;
};

}  // namespace bpm
