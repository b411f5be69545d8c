// The tap mode: the terminal and the display it takes, the session of taps
// from the first drawing of the block to its erasing (each read of keys
// counted, the tempo of the count shown with its delays), and the result
// written once the terminal is handed back.
#include "tap/tap_session.hpp"

#include <charconv>
#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "block/beat_light.hpp"
#include "block/live_block.hpp"
#include "block/live_display.hpp"
#include "block/live_results.hpp"
#include "block/live_terminal.hpp"
#include "delays/tap_tempo.hpp"
#include "io/environment.hpp"
#include "io/shown_text.hpp"
#include "tap/companion_wait.hpp"
#include "tap/tap_keys.hpp"
#include "tap/tap_log.hpp"
#include "tap/tap_view.hpp"
#include "terminal/interrupt_request.hpp"
#include "terminal/key_encoding.hpp"
#include "terminal/terminal_queries.hpp"
#include "terminal/terminal_signals.hpp"

namespace bpm {

namespace {

/// How the taps ended.
enum class TapEnd : std::uint8_t {
  /// Enter, with a tempo in range shown.
  accepted,
  /// q, Ctrl+D, or the terminal gone.
  left,
  /// Ctrl+C.
  interrupted,
};

/// The taps on the terminal, from the first drawing of the block to its
/// erasing: every read of keys updates the count and then the block.
class TapSession {
 public:
  TapSession(const TapOptions& options, LiveResults& results, LiveTerminal& terminal,
             LiveDisplay& display, InputEncoding key_encoding, TapCompanion* companion = nullptr)
      : companion_(companion),
        places_(options.tempo_places),
        tempo_(options.window, options.reset_seconds),
        light_on_(options.beat_light),
        light_(options.beats_per_bar),
        results_(results),
        terminal_(terminal),
        display_(display),
        keys_(key_encoding, terminal.signal_characters()) {}

  TapEnd run() {
    clear_interrupt_request();
    take_redraw_request();
    take_resume_request();
    size_ = terminal_.size();
    if (display_.needs_column()) {
      if (const std::optional<TapEnd> end = ask_column()) return finish(*end);
    }
    if (!draw()) return finish(left_or_interrupted());
    // At most this many reads in a row before the block is drawn, so that
    // a flood of bytes cannot keep it from showing.
    constexpr int kReadsPerDraw = 16;
    int reads = 0;
    for (LiveInput input = await_input(next_deadline());;) {
      if (const std::optional<TapEnd> end = take_in(input)) return finish(*end);
      // Bytes that came while those were worked on are read, and so timed,
      // before the block is drawn for them all.
      if (!input.bytes.empty() && ++reads < kReadsPerDraw) {
        input = await_input(LiveTerminal::now());
        continue;
      }
      reads = 0;
      note_pause(LiveTerminal::now());
      if (!draw()) return finish(left_or_interrupted());
      input = await_input(next_deadline());
    }
  }

 private:
  /// Asks the terminal where its cursor is, and waits a moment for the
  /// answer: after text on the cursor's line the block begins below it.
  /// Without an answer it begins below too: the line may hold text.
  std::optional<TapEnd> ask_column() {
    constexpr std::chrono::milliseconds kPatience{300};
    keys_.expect_cursor_report();
    if (!terminal_.write(kCursorPositionQuery)) return TapEnd::left;
    const TapTime deadline = LiveTerminal::now() + kPatience;
    while (!keys_.cursor_report() && LiveTerminal::now() < deadline) {
      const LiveInput input = terminal_.await_input(deadline);
      if (take_interrupt_request()) return TapEnd::interrupted;
      if (input.ended) return TapEnd::left;
      // Keys typed before the block shows came at no moment it tells of:
      // they are dropped.
      keys_read_.clear();
      keys_.feed(input.bytes, input.time, keys_read_);
    }
    if (const std::optional<CursorPosition> at = keys_.cursor_report(); !at || at->column > 1) {
      display_.begin_below_text();
    }
    return std::nullopt;
  }

  /// Waits as the terminal does, and for the companion too, which then has
  /// its turn.
  LiveInput await_input(std::optional<TapTime> deadline) {
    if (companion_ == nullptr) return terminal_.await_input(deadline);
    if (const std::optional<TapTime> due = companion_->due()) {
      deadline = deadline ? std::min(*deadline, *due) : *due;
    }
    LiveInput input = terminal_.await_input(deadline, companion_->descriptors());
    companion_->take_turn();
    return input;
  }

  /// Counts what a wait brought: keys, signals, the deadline passed.
  std::optional<TapEnd> take_in(const LiveInput& input) {
    if (take_interrupt_request()) return TapEnd::interrupted;
    if (take_redraw_request()) {
      size_ = terminal_.size();
      display_.forget();
    }
    // The time the program was stopped is no pause of the user's.
    if (take_resume_request()) tempo_.end_count();
    if (input.ended) return TapEnd::left;
    keys_read_.clear();
    keys_.take(input.bytes, input.time, LiveTerminal::now(), keys_read_);
    if (companion_ != nullptr) companion_->add_taps(keys_read_);
    for (const TimedKey& key : keys_read_) {
      if (const std::optional<TapEnd> end = act(key)) return end;
    }
    return std::nullopt;
  }

  /// The earliest of the moment a pending key is decided, the moment the
  /// pause ends the count, which the block then says, and the beat light's
  /// next change.
  std::optional<TapTime> next_deadline() const {
    std::optional<TapTime> deadline = keys_.deadline();
    const auto earliest = [&deadline](std::optional<TapTime> moment) {
      if (moment) deadline = deadline ? std::min(*deadline, *moment) : *moment;
    };
    if (!reading_.paused) earliest(tempo_.count_ends());
    if (light_on_ && !reading_.paused) earliest(light_.next_change());
    return deadline;
  }

  void note_pause(TapTime now) {
    const std::optional<TapTime> ends = tempo_.count_ends();
    reading_.paused = ends && now > *ends;
  }

  std::optional<TapEnd> act(const TimedKey& key) {
    const TapAction action = tap_action(key.key);
    switch (action) {
      case TapAction::tap: {
        const int taps_before = tempo_.count() + tempo_.ignored();
        tempo_.tap(key.time);
        // A tap that did not add to the count began a new one: its beats
        // are numbered afresh.
        if (tempo_.count() + tempo_.ignored() <= taps_before) light_.restart();
        break;
      }
      case TapAction::start_over:
        tempo_.start_over();
        light_.restart();
        break;
      case TapAction::accept:
        read_count();
        if (reading_.has_result) return TapEnd::accepted;
        hint_ = reading_.taps < 2 ? TapHint::too_few_taps : TapHint::out_of_range;
        return std::nullopt;
      case TapAction::quit:
        return TapEnd::left;
      case TapAction::interrupt:
        return TapEnd::interrupted;
      case TapAction::stop:
      case TapAction::quit_signal:
        // SIGTSTP's handler hands the terminal back, stops, and on the
        // continue asks for the redraw and the new count.
        raise_signal_of(action);
        return std::nullopt;
    }
    hint_ = TapHint::none;
    counted_ = false;
    return std::nullopt;
  }

  /// The tempo of the count as shown, its result worked out as the command line would.
  void read_count() {
    if (counted_) return;
    counted_ = true;
    reading_.taps = tempo_.taps();
    reading_.count = tempo_.count();
    reading_.ignored = tempo_.ignored();
    const std::optional<TapEstimate> estimate = tempo_.estimate();
    const std::optional<std::string> text =
        estimate ? tempo_text(estimate->bpm, places_) : std::nullopt;
    const std::optional<std::string> spread =
        estimate && estimate->spread ? tempo_text(*estimate->spread, places_) : std::nullopt;
    reading_.spread = text ? spread.value_or("") : "";
    // A steady tap often shows the same tempo again: its result stands.
    if (text && *text == reading_.tempo && reading_.has_result) return;
    reading_.tempo = text.value_or("");
    reading_.has_result = text && results_.calculate(*text);
    if (companion_ != nullptr) {
      double shown = 0;
      if (reading_.has_result) std::from_chars(text->data(), text->data() + text->size(), shown);
      companion_->tempo_shown(reading_.has_result ? std::optional<double>(shown) : std::nullopt);
    }
  }

  /// The beat light at `now`, on the beats of the fit: it runs while a tempo
  /// in range is shown, until a pause ends the count.
  void show_light(TapTime now) {
    reading_.light.clear();
    if (!light_on_) return;
    const std::optional<BeatLine> beats = tempo_.beats();
    if (!beats || !reading_.has_result || reading_.paused) {
      light_.stop();
      return;
    }
    light_.follow(*beats);
    if (const std::optional<BeatLightState> state = light_.show(now)) {
      reading_.light = light_.text(*state);
    }
  }

  bool draw() {
    read_count();
    show_light(LiveTerminal::now());
    const std::span<const std::string> result_lines =
        reading_.has_result ? results_.text_lines() : std::span<const std::string>();
    tap_view(reading_, hint_, result_lines, LiveBlock::usable_width(size_), lines_);
    const std::string_view bytes = display_.update(lines_, size_);
    if (bytes.empty()) return true;
    terminal_.note_drawn(true);
    return terminal_.write(bytes);
  }

  /// A write that did not end: the terminal is gone, or, while it took no
  /// bytes, a turn of the companion requested an interrupt.
  static TapEnd left_or_interrupted() {
    return take_interrupt_request() ? TapEnd::interrupted : TapEnd::left;
  }

  TapEnd finish(TapEnd end) {
    terminal_.write_last(display_.erase());
    terminal_.note_drawn(false);
    return end;
  }

  TapCompanion* companion_;
  int places_;
  TapTempo tempo_;
  bool light_on_;
  BeatLight light_;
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

}  // namespace

int run_taps(const CommandLineRequest& request, const Streams& streams,
             const Environment& environment, TapCompanion* companion) {
  ByteSink& err = streams.err;
  const auto report = [&err](const std::string& line) { err.write("bpmdelay: " + line + "\n"); };
  const auto results = std::make_unique<LiveResults>(request.engine, request.results);
  TapEnd end = TapEnd::left;
  try {
    std::string failure;
    // A terminal that moves no cursor gets plain lines.
    const bool plain = terminal_moves_no_cursor(environment);
    const std::unique_ptr<LiveDisplay> display =
        plain ? std::unique_ptr<LiveDisplay>(std::make_unique<TapLog>())
              : std::make_unique<LiveBlock>();
    const std::unique_ptr<LiveTerminal> terminal = LiveTerminal::open(display->leave(), failure);
    if (!terminal) {
      report("--tap needs a terminal: " + failure);
      return 2;
    }
    // While the terminal takes no bytes, the companion keeps its turns.
    std::optional<CompanionWait> room_wait;
    if (companion != nullptr) terminal->wait_for_room_with(&room_wait.emplace(*companion));
    const InputEncoding keys = key_encoding(environment, AsciiLocaleKeys::utf8);
    // A log of lines shows no light: it would write a line at every beat.
    TapOptions options = request.tap;
    options.beat_light = options.beat_light && !plain;
    end = TapSession(options, *results, *terminal, *display, keys, companion).run();
  } catch (const std::exception& failure) {
    // The terminal is as it was by now.
    report(std::string(ShownText(failure.what(), request.utf8_locale).view()));
    return 1;
  }
  switch (end) {
    case TapEnd::accepted:
      if (results->write(streams.out)) return 0;
      report("cannot write the results to standard output");
      return 1;
    case TapEnd::left:
      return 1;
    case TapEnd::interrupted:
      return 130;
  }
  return 1;
}

int run_tap_mode(const CommandLineRequest& request, const Streams& streams,
                 const Environment& environment) {
  return run_taps(request, streams, environment, nullptr);
}

}  // namespace bpm
