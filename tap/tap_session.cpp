// The tap session: the loop of waits and reads, the keys' actions, the
// count's reading and the drawing of the block.
#include "tap/tap_session.hpp"

#include <charconv>
#include <csignal>

#include "block/live_block.hpp"
#include "terminal/interrupt_request.hpp"
#include "terminal/terminal_signals.hpp"

namespace bpm {

TapSession::TapSession(const TapOptions& options, LiveResults& results, LiveTerminal& terminal,
                       LiveDisplay& display, InputEncoding key_encoding, TapCompanion* companion)
    : companion_(companion),
      places_(options.tempo_places),
      tempo_(options.samples, options.reset_seconds),
      results_(results),
      terminal_(terminal),
      display_(display),
      keys_(key_encoding, terminal.signal_characters()) {}

TapSession::End TapSession::run() {
  clear_interrupt_request();
  take_redraw_request();
  take_resume_request();
  size_ = terminal_.size();
  if (display_.needs_column()) {
    if (const std::optional<End> end = ask_column()) return finish(*end);
  }
  if (!draw()) return finish(End::left);
  // At most this many reads in a row before the block is drawn, so that
  // a flood of bytes cannot keep it from showing.
  constexpr int kReadsPerDraw = 16;
  int reads = 0;
  for (LiveInput input = await_input(next_deadline());;) {
    if (const std::optional<End> end = take_in(input)) return finish(*end);
    // Bytes that came while those were worked on are read, and so timed,
    // before the block is drawn for them all.
    if (!input.bytes.empty() && ++reads < kReadsPerDraw) {
      input = await_input(LiveTerminal::now());
      continue;
    }
    reads = 0;
    note_pause(LiveTerminal::now());
    if (!draw()) return finish(End::left);
    input = await_input(next_deadline());
  }
}

std::optional<TapSession::End> TapSession::ask_column() {
  constexpr std::chrono::milliseconds kPatience{300};
  keys_.expect_cursor_report();
  if (!terminal_.write(kCursorPositionQuery)) return End::left;
  const TapTime deadline = LiveTerminal::now() + kPatience;
  while (!keys_.cursor_report() && LiveTerminal::now() < deadline) {
    const LiveInput input = terminal_.await_input(deadline);
    if (take_interrupt_request()) return End::interrupted;
    if (input.ended) return End::left;
    // Keys typed before the block shows came at no moment it tells of:
    // they are dropped.
    keys_read_.clear();
    keys_.feed(input.bytes, input.time, keys_read_);
  }
  if (const std::optional<CursorPosition> at = keys_.cursor_report(); at && at->column > 1) {
    display_.begin_below_text();
  }
  return std::nullopt;
}

LiveInput TapSession::await_input(std::optional<TapTime> deadline) {
  if (companion_ == nullptr) return terminal_.await_input(deadline);
  if (const std::optional<TapTime> due = companion_->due()) {
    deadline = deadline ? std::min(*deadline, *due) : *due;
  }
  LiveInput input = terminal_.await_input(deadline, companion_->descriptors());
  companion_->take_turn();
  return input;
}

std::optional<TapSession::End> TapSession::take_in(const LiveInput& input) {
  if (take_interrupt_request()) return End::interrupted;
  if (take_redraw_request()) {
    size_ = terminal_.size();
    display_.forget();
  }
  // The time the program was stopped is no pause of the user's.
  if (take_resume_request()) tempo_.end_count();
  if (input.ended) return End::left;
  keys_read_.clear();
  keys_.feed(input.bytes, input.time, keys_read_);
  if (const std::optional<TapTime> deadline = keys_.deadline();
      deadline && LiveTerminal::now() >= *deadline) {
    keys_.stop_waiting(keys_read_);
  }
  for (const TimedKey& key : keys_read_) {
    if (const std::optional<End> end = act(key)) return end;
  }
  return std::nullopt;
}

std::optional<TapTime> TapSession::next_deadline() const {
  std::optional<TapTime> deadline = keys_.deadline();
  if (const std::optional<TapTime> ends = tempo_.count_ends(); ends && !reading_.paused) {
    deadline = deadline ? std::min(*deadline, *ends) : *ends;
  }
  return deadline;
}

void TapSession::note_pause(TapTime now) {
  const std::optional<TapTime> ends = tempo_.count_ends();
  reading_.paused = ends && now > *ends;
}

std::optional<TapSession::End> TapSession::act(const TimedKey& key) {
  switch (tap_action(key.key)) {
    case TapAction::tap:
      tempo_.tap(key.time);
      break;
    case TapAction::start_over:
      tempo_.start_over();
      break;
    case TapAction::accept:
      read_count();
      if (reading_.has_result) return End::accepted;
      hint_ = reading_.taps < 2 ? TapHint::too_few_taps : TapHint::out_of_range;
      return std::nullopt;
    case TapAction::quit:
      return End::left;
    case TapAction::interrupt:
      return End::interrupted;
    case TapAction::stop:
      // Its handler hands the terminal back, stops, and on the continue
      // asks for the redraw and the new count.
      std::raise(SIGTSTP);
      return std::nullopt;
    case TapAction::quit_signal:
      std::raise(SIGQUIT);
      return std::nullopt;
  }
  hint_ = TapHint::none;
  counted_ = false;
  return std::nullopt;
}

void TapSession::read_count() {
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
  if (companion_ != nullptr) {
    double shown = 0;
    if (reading_.has_result) std::from_chars(text->data(), text->data() + text->size(), shown);
    companion_->tempo_shown(reading_.has_result ? std::optional<double>(shown) : std::nullopt);
  }
}

bool TapSession::draw() {
  read_count();
  const std::span<const std::string> result_lines =
      reading_.has_result ? results_.text_lines() : std::span<const std::string>();
  tap_view(reading_, hint_, result_lines, LiveBlock::usable_width(size_), lines_);
  const std::string_view bytes = display_.update(lines_, size_);
  if (bytes.empty()) return true;
  terminal_.note_drawn(true);
  return terminal_.write(bytes);
}

TapSession::End TapSession::finish(End end) {
  terminal_.write(display_.erase());
  terminal_.note_drawn(false);
  return end;
}

}  // namespace bpm
