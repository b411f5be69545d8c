// The tempo batch: each tempo read, worked out and written or reported, the
// lines of standard input split and asked for as they come.
#include "tempos/tempo_batch.hpp"

#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "delays/calculator.hpp"
#include "delays/delay_time.hpp"
#include "delays/result_writers.hpp"
#include "delays/tempo_line.hpp"
#include "delays/tempo_message.hpp"
#include "delays/tempo_result.hpp"
#include "io/output_buffer.hpp"
#include "tempos/messages.hpp"
#include "tempos/setlist_lines.hpp"

namespace bpm {

namespace {

/// Works out tempos one after another, each on its own: the result of an
/// accepted one is written in the format asked for, a rejected one reported on standard
/// error while the others are still worked out.
class TempoBatch {
 public:
  TempoBatch(const Calculator& calculator, const ResultOptions& options, OutputBuffer& results,
             Messages& messages, bool utf8_locale)
      : calculator_(calculator),
        writer_(options, results),
        messages_(messages),
        utf8_locale_(utf8_locale) {
    writer_.start();
  }

  /// Takes one tempo as typed; `too_long` says that the text is only the
  /// start of a longer one. A tempo from standard input has its line number,
  /// which its message names.
  void take(std::string_view typed, bool too_long = false, std::size_t line = 0) {
    const bool refused_whole = too_long || tempo_too_long(typed, utf8_locale_);
    // A line that begins with a letter holds no number there, and most
    // likely a song's name before one.
    const bool named = !refused_whole && begins_with_a_letter(typed);
    if (named && take_notation(typed, line)) return;
    const TempoReading reading = refused_whole
                                     ? TempoReading{TempoReading::Verdict::too_long, {}, {}}
                                     : calculator_.calculate(typed, result_);
    if (reading.accepted()) {
      writer_.write(result_);
      return;
    }
    if (!named && reading.verdict == TempoReading::Verdict::not_a_number &&
        take_notation(typed, line)) {
      return;
    }
    reject(typed, reading, line);
  }

  bool any_rejected() const { return rejected_; }

 private:
  void reject(std::string_view typed, const TempoReading& reading, std::size_t line) {
    rejected_ = true;
    set_tempo_message(message_, typed, reading, line, utf8_locale_);
    messages_.write(message_);
  }

  /// Takes a text in the setlist's notation: a name, BPM or a delay time in
  /// ms around its number, or a comment after it. False when it is none, or
  /// when its number is not wholly one: it is then refused as a bare tempo.
  bool take_notation(std::string_view typed, std::size_t line) {
    const std::optional<TempoLine> notation = read_tempo_line(typed);
    if (!notation) return false;
    const bool delay_time = notation->unit == TempoLine::Unit::ms;
    const TempoReading reading =
        delay_time ? calculator_.calculate_delay_time(notation->number, delay_result_)
                   : calculator_.calculate(notation->number, result_);
    if (reading.verdict == TempoReading::Verdict::not_a_number) return false;
    if (!reading.accepted()) {
      reject(typed, reading, line);
      return true;
    }
    // The name is outside text: it is shown as a message shows it.
    std::string& name = delay_time ? delay_result_.name : result_.name;
    set_shown_name(name, notation->name, utf8_locale_);
    if (delay_time) {
      writer_.write(delay_result_);
    } else {
      writer_.write(result_);
    }
    name.clear();
    return true;
  }

  const Calculator& calculator_;
  ResultWriter writer_;
  Messages& messages_;
  bool utf8_locale_;
  bool rejected_ = false;
  /// The result and the message being made; their room is kept.
  TempoResult result_;
  DelayTimeResult delay_result_;
  std::string message_;
};

/// What the line mode writes before each line it waits for.
constexpr std::string_view kLinePrompt = "BPM? ";
/// What it writes once, first: how it is used and left.
constexpr std::string_view kLineModeHint =
    "bpmdelay: type a tempo and press Enter, one a line; Ctrl+D ends\n";

}  // namespace

int run_tempo_batch(const CommandLineRequest& request, const Streams& streams,
                    LinePrompts prompts) {
  const auto results = std::make_unique<OutputBuffer>(streams.out);
  const auto messages = std::make_unique<Messages>(*results, streams.err, streams.err_shares_out);
  const std::unique_ptr<Calculator> calculator =
      make_calculator(request.engine, request.results, request.tap.tempo_places);
  TempoBatch batch(*calculator, request.results, *results, *messages, request.utf8_locale);
  bool read_failed = false;
  /// The lines of standard input are counted across every "-".
  std::size_t line_number = 0;
  bool hinted = false;
  /// A prompt was written and no line typed after it.
  bool prompt_open = false;
  const auto take_lines = [&] {
    // A result is written before the program waits for more input; while
    // more is waiting, results go out in large writes. In the line mode each
    // line is asked for, but not in the middle of one: Ctrl+D hands the
    // program what was typed of a line without ending it.
    const SetlistLines* reading = nullptr;
    SetlistLines lines(streams.in, line_number, [&] {
      if (prompts == LinePrompts::each_line && !reading->inside_line()) {
        if (!hinted) messages->write(kLineModeHint);
        messages->write(kLinePrompt);
        hinted = prompt_open = true;
      }
      results->flush();
      messages->flush();
    });
    reading = &lines;
    while (!results->failed()) {
      const std::optional<SetlistTempo> tempo = lines.next();
      if (!tempo) break;
      prompt_open = false;
      // A line that Ctrl+D ended leaves the terminal's cursor behind it:
      // the answer starts on a line of its own.
      if (prompts == LinePrompts::each_line && tempo->unended) messages->write("\n");
      batch.take(tempo->text, tempo->too_long, tempo->line);
    }
    // Ctrl+D leaves the prompt's line open; it is ended, so that what
    // follows starts on a line of its own.
    if (prompt_open) messages->write("\n");
    prompt_open = false;
    if (lines.error() != 0) {
      messages->write(std::string("bpmdelay: cannot read standard input: ") +
                      std::strerror(lines.error()) + "\n");
      read_failed = true;
    }
  };

  if (request.operands.empty()) take_lines();
  for (const TempoOperand& operand : request.operands) {
    if (results->failed()) break;
    if (operand.standard_input) {
      take_lines();
    } else {
      batch.take(operand.text);
    }
  }

  results->flush();
  int status = batch.any_rejected() || read_failed ? 1 : 0;
  if (results->failed()) {
    messages->write_now("bpmdelay: cannot write the results to standard output\n");
    status = 1;
  }
  messages->flush();
  return status;
}

}  // namespace bpm
