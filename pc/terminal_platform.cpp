// The terminal taken over as the form's platform: the session, the keys, the
// cursor and size found, the display.
#include "pc/terminal_platform.hpp"

#include <unistd.h>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "io/environment.hpp"
#include "pc/terminal_display.hpp"
#include "pc/terminal_keys.hpp"
#include "terminal/key_encoding.hpp"
#include "terminal/raw_mode.hpp"
#include "terminal/terminal_queries.hpp"
#include "terminal/terminal_session.hpp"

namespace bpm {

namespace {

/// How long start-up waits for the terminal to say where its cursor is.
constexpr std::chrono::milliseconds kCursorQueryPatience{300};
/// The screen model has at most as many rows as a row number can count.
constexpr int kMostRows = 255;

}  // namespace

struct TerminalPlatform::State {
  int input = STDIN_FILENO;
  int output = STDOUT_FILENO;
  termios found{};
  std::optional<TerminalSession> session;
  std::unique_ptr<TerminalDisplay> display;
  std::unique_ptr<TerminalKeys> keys;
  std::unique_ptr<Platform> platform;
};

TerminalPlatform::TerminalPlatform(std::vector<std::string> environment)
    : state_(std::make_unique<State>()) {
  State& s = *state_;
  tcgetattr(s.input, &s.found);
  // Keys typed ahead of the program stay in the input: the settings change
  // without flushing it. Those there now came under the settings found
  // (which may have made Enter an LF, an Enter all the same), so they are
  // read at once, apart from what comes after.
  s.session.emplace(s.input, s.output, s.found, TerminalUse{});
  const std::vector<std::uint8_t> typed_ahead = read_queued_input(s.input);

  const bool utf8 = utf8_locale(environment);
  // The terminal's interrupt key is the break key: a terminal has no Break.
  s.keys = std::make_unique<TerminalKeys>(s.input, signal_wake_fd(),
                                          key_encoding(environment, AsciiLocaleKeys::latin1),
                                          typed_ahead, interrupt_character(s.found));
  const std::optional<CursorPosition> answer =
      query_cursor(s.output, *s.keys, kCursorQueryPatience);
  const CursorPosition cursor = answer.value_or(CursorPosition{});
  const TerminalSize size = terminal_size(s.output);
  VideoState video;
  video.mode = 3;
  video.rows = static_cast<std::uint8_t>(std::clamp(size.rows, 1, kMostRows));
  video.cursor_row = static_cast<std::uint8_t>(std::clamp(cursor.row, 1, int{video.rows}));
  video.cursor_column = static_cast<std::uint8_t>(std::clamp(cursor.column, 1, kScreenColumns));
  video.cursor_visible = true;

  s.display = std::make_unique<TerminalDisplay>(s.output, utf8 ? GlyphForm::utf8 : GlyphForm::ascii,
                                                size, video);
  // The rows that hold the shell's work: those above the cursor, and the
  // cursor's own when text stands before it; every row when the terminal
  // did not say where its cursor is.
  s.display->keep_in_history(answer ? answer->row - (answer->column > 1 ? 0 : 1) : size.rows);
  s.platform = std::make_unique<Platform>(
      Platform{*s.display, *s.keys, std::move(environment), MachineDescription{}});
  TerminalDisplay& display = *s.display;
  s.platform->write_message = [&display](std::string_view text) { display.write_message(text); };
}

TerminalPlatform::~TerminalPlatform() {
  State& s = *state_;
  s.display->finish();
  s.display->leave_cursor_below();
  s.session.reset();
}

Platform& TerminalPlatform::platform() {
  return *state_->platform;
}

}  // namespace bpm
