// The tap mode's entry: the terminal and the display it takes, the session
// of taps, and the result written once the terminal is handed back.
#include "tap/tap_mode.hpp"

#include <exception>
#include <memory>
#include <string>
#include <string_view>

#include "block/live_block.hpp"
#include "block/live_results.hpp"
#include "block/live_terminal.hpp"
#include "io/shown_text.hpp"
#include "tap/tap_log.hpp"
#include "tap/tap_session.hpp"
#include "terminal/key_encoding.hpp"

namespace bpm {

int run_tap_mode(const CommandLineRequest& request, const Streams& streams,
                 const Environment& environment) {
  return run_taps(request, streams, environment, nullptr);
}

int run_taps(const CommandLineRequest& request, const Streams& streams,
             const Environment& environment, TapCompanion* companion) {
  ByteSink& err = streams.err;
  const auto report = [&err](const std::string& line) { err.write("bpmdelay: " + line + "\n"); };
  const auto results = std::make_unique<LiveResults>(request.engine, request.results);
  TapSession::End end = TapSession::End::left;
  try {
    std::string failure;
    // A terminal that moves no cursor gets plain lines.
    const char* term = environment_value(environment, "TERM");
    const bool plain = term == nullptr || *term == '\0' || std::string_view(term) == "dumb";
    const std::unique_ptr<LiveDisplay> display =
        plain ? std::unique_ptr<LiveDisplay>(std::make_unique<TapLog>())
              : std::make_unique<LiveBlock>();
    const std::unique_ptr<LiveTerminal> terminal = LiveTerminal::open(display->leave(), failure);
    if (!terminal) {
      report("--tap needs a terminal: " + failure);
      return 2;
    }
    const InputEncoding keys = key_encoding(environment, AsciiLocaleKeys::utf8);
    end = TapSession(request.tap, *results, *terminal, *display, keys, companion).run();
  } catch (const std::exception& failure) {
    // The terminal is as it was by now.
    report(std::string(ShownText(failure.what(), request.utf8_locale).view()));
    return 1;
  }
  switch (end) {
    case TapSession::End::accepted:
      if (results->write(streams.out)) return 0;
      report("cannot write the results to standard output");
      return 1;
    case TapSession::End::left:
      return 1;
    case TapSession::End::interrupted:
      return 130;
  }
  return 1;
}

}  // namespace bpm
