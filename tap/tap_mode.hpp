#pragma once

#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "delays/result_options.hpp"
#include "delays/tap_tempo.hpp"
#include "numbers/engine.hpp"
#include "platform/break_request.hpp"
#include "platform/byte_streams.hpp"
#include "platform/shown_text.hpp"
#include "platform/terminal_signals.hpp"
#include "tap/tap_block.hpp"
#include "tap/tap_keys.hpp"
#include "tap/tap_results.hpp"
#include "tap/tap_terminal.hpp"
#include "tap/tap_view.hpp"

namespace bpm {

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
template <ArithmeticEngine E>
class TapSession {
 public:
  TapSession(const TapOptions& options, TapResults<E>& results, TapTerminal& terminal,
             bool utf8_locale)
      : places_(options.tempo_places),
        tempo_(options.samples, options.reset_seconds),
        results_(results),
        terminal_(terminal),
        keys_(utf8_locale ? InputEncoding::utf8 : InputEncoding::latin1) {}

  TapEnd run() {
    clear_break_request();
    take_redraw_request();
    take_resume_request();
    size_ = terminal_.size();
    if (!draw()) return finish(TapEnd::left);
    std::vector<TimedKey> keys;
    for (;;) {
      const TapInput input = terminal_.await_input(next_deadline());
      if (take_break_request()) return finish(TapEnd::interrupted);
      if (take_redraw_request()) {
        size_ = terminal_.size();
        block_.forget();
      }
      // The time the program was stopped is no pause of the user's.
      if (take_resume_request()) tempo_.end_count();
      if (input.ended) return finish(TapEnd::left);
      keys.clear();
      keys_.feed(input.bytes, input.time, keys);
      const TapTime now = TapTerminal::now();
      if (const std::optional<TapTime> deadline = keys_.deadline(); deadline && now >= *deadline) {
        keys_.stop_waiting(keys);
      }
      for (const TimedKey& key : keys) {
        if (const std::optional<TapEnd> end = act(key)) return finish(*end);
      }
      note_pause(now);
      if (!draw()) return finish(TapEnd::left);
    }
  }

 private:
  /// The earliest of the moment a pending key is decided and the moment the
  /// pause ends the count, which the block then says.
  std::optional<TapTime> next_deadline() const {
    std::optional<TapTime> deadline = keys_.deadline();
    if (const std::optional<TapTime> ends = tempo_.count_ends(); ends && !reading_.paused) {
      deadline = deadline ? std::min(*deadline, *ends) : *ends;
    }
    return deadline;
  }

  void note_pause(TapTime now) {
    const std::optional<TapTime> ends = tempo_.count_ends();
    reading_.paused = ends && now > *ends;
  }

  std::optional<TapEnd> act(const TimedKey& key) {
    switch (tap_action(key.key_word)) {
      case TapAction::tap:
        tempo_.tap(key.time);
        break;
      case TapAction::start_over:
        tempo_.start_over();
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
  }

  bool draw() {
    read_count();
    const std::span<const std::string> result_lines =
        reading_.has_result ? results_.text_lines() : std::span<const std::string>();
    tap_view(reading_, hint_, result_lines, TapBlock::usable_width(size_), lines_);
    const std::string_view bytes = block_.update(lines_, size_);
    if (bytes.empty()) return true;
    terminal_.note_drawn(true);
    return terminal_.write(bytes);
  }

  TapEnd finish(TapEnd end) {
    terminal_.write(block_.erase());
    terminal_.note_drawn(false);
    return end;
  }

  int places_;
  TapTempo tempo_;
  TapResults<E>& results_;
  TapTerminal& terminal_;
  TapKeys keys_;
  TapBlock block_;
  TerminalSize size_;
  TapReading reading_;
  bool counted_ = false;
  TapHint hint_ = TapHint::none;
  std::vector<std::string> lines_;
};

/// The tap mode: taps on the controlling terminal give the tempo, shown
/// with its delays as the user taps; Enter writes the result for it, as
/// "bpmdelay TEMPO" with the same options would, once the terminal is as it
/// was. Returns the exit status: 0 accepted, 1 left without a result (or
/// the result not written), 2 without a terminal, 130 interrupted.
template <ArithmeticEngine E>
int run_tap_mode(const ResultOptions& result_options, const TapOptions& tap_options, ByteSink& out,
                 ByteSink& err, bool utf8_locale) {
  const auto report = [&err](const std::string& line) { err.write("bpmdelay: " + line + "\n"); };
  const auto results = std::make_unique<TapResults<E>>(result_options);
  TapEnd end = TapEnd::left;
  try {
    std::string failure;
    const std::unique_ptr<TapTerminal> terminal = TapTerminal::open(TapBlock::kLeave, failure);
    if (!terminal) {
      report("--tap needs a terminal: " + failure);
      return 2;
    }
    end = TapSession<E>(tap_options, *results, *terminal, utf8_locale).run();
  } catch (const std::exception& failure) {
    // The terminal is as it was by now.
    report(std::string(ShownText(failure.what(), utf8_locale).view()));
    return 1;
  }
  switch (end) {
    case TapEnd::accepted:
      if (results->write(out)) return 0;
      report("cannot write the results to standard output");
      return 1;
    case TapEnd::left:
      return 1;
    case TapEnd::interrupted:
      return 130;
  }
  return 1;
}

/// The tap mode on the selected engine.
int run_tap_mode(const ResultOptions& result_options, const TapOptions& tap_options, ByteSink& out,
                 ByteSink& err, bool utf8_locale);

}  // namespace bpm
