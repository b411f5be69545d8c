// The reading of the options with getopt_long, from one table of them, and
// the checks of which options go together.
#include "request/options.hpp"

#include <getopt.h>

#include <charconv>
#include <cmath>

#include "delays/meter.hpp"
#include "delays/sample_rates.hpp"
#include "delays/swing.hpp"
#include "delays/tempo_line.hpp"
#include "io/shown_text.hpp"

namespace bpm {

namespace {

/// What getopt_long returns for an option: a short option's letter, or a
/// code above every character for an option with a long name alone.
enum OptionCode : int {
  kBriefHelp = 'h',
  kVersion = 'V',
  kNotes = 'n',
  kPlaces = 'p',
  kFormat = 'f',
  kTap = 't',
  kHz = 256,
  kHelp,
  kReverb,
  kWindow,
  kSamples,
  kNoLight,
  kReset,
  kTempoPlaces,
  kSendClock,
  kFollowClock,
  kListPorts,
  kSampleRate,
  kBeat,
  kMeter,
  kSwing,
  kTapFrom,
};

/// One option as the user types it: --name, and -x where it has a short
/// form. An option that takes a value takes it as --name=value, --name
/// value, -xvalue or -x value.
struct OptionEntry {
  const char* name;
  char short_name;
  bool takes_value;
  OptionCode code;
  /// The value may be left out; given, it is given as --name=value only,
  /// so that the next word stays a tempo.
  bool value_optional = false;
  /// Added after the others: a shortening that named one of those alone
  /// (--fo for --format) still names it, so that no command line that
  /// worked changes its meaning.
  bool added_later = false;
};

constexpr OptionEntry kOptions[] = {
    // -h is the summary, --help every option.
    {"help", 'h', false, kHelp},
    {"version", 'V', false, kVersion},
    {"notes", 'n', true, kNotes},
    {"places", 'p', true, kPlaces},
    {"hz", 0, false, kHz},
    {"reverb", 0, false, kReverb},
    {"format", 'f', true, kFormat},
    {"tap", 't', false, kTap},
    // Refused, with the name of the option that sets what it set.
    {"samples", 0, true, kSamples, true},
    {"reset", 0, true, kReset},
    {"tempo-places", 0, true, kTempoPlaces},
    {"send-clock", 0, true, kSendClock, true, true},
    {"follow-clock", 0, true, kFollowClock, true, true},
    {"list-ports", 0, false, kListPorts, false, true},
    {"window", 0, true, kWindow, false, true},
    {"no-light", 0, false, kNoLight, false, true},
    {"sample-rate", 0, true, kSampleRate, false, true},
    {"beat", 0, true, kBeat, false, true},
    {"meter", 0, true, kMeter, false, true},
    {"swing", 0, true, kSwing, false, true},
    {"tap-from", 0, true, kTapFrom, false, true},
};

/// The options in the form getopt_long reads them, made once from the table.
struct GetoptTables {
  /// "+:" (stop at the first word that is no option, report a missing value
  /// as ':'), then each short option, with ':' when it takes a value.
  std::string short_options = "+:";
  std::vector<option> long_options;

  GetoptTables() {
    for (const OptionEntry& entry : kOptions) {
      const int argument = entry.value_optional ? optional_argument
                           : entry.takes_value  ? required_argument
                                                : no_argument;
      long_options.push_back({entry.name, argument, nullptr, entry.code});
      if (entry.short_name == 0) continue;
      short_options += entry.short_name;
      if (entry.takes_value) short_options += ':';
    }
    long_options.push_back({nullptr, 0, nullptr, 0});
  }
};

const GetoptTables& getopt_tables() {
  static const GetoptTables tables;
  return tables;
}

/// An option whose value is a whole number from `least` to `most`.
struct WholeNumberOption {
  int code;
  const char* name;
  int least, most;
  /// What the option takes, as a usage error says it.
  const char* takes;
  int& (*field)(CommandLineRequest&);
  /// The option belongs to the tap mode.
  bool tap_only;
};

constexpr WholeNumberOption kWholeNumberOptions[] = {
    {kPlaces, "places", 0, 2, "0, 1 or 2",
     [](CommandLineRequest& r) -> int& { return r.results.places; }, false},
    {kWindow, "window", 1, 64, "a whole number from 1 to 64",
     [](CommandLineRequest& r) -> int& { return r.tap.window; }, true},
    {kTempoPlaces, "tempo-places", 0, 3, "0, 1, 2 or 3",
     [](CommandLineRequest& r) -> int& { return r.tap.tempo_places; }, true},
};

/// "--name" or "--name=value" with the name written out whole, when the
/// name shortens an option added later as well as exactly one of those
/// before it, which it has always named.
std::optional<std::string> earlier_option_named(std::string_view word) {
  if (!word.starts_with("--")) return std::nullopt;
  const std::size_t equals = word.find('=');
  const std::string_view name = word.substr(2, equals - 2);
  if (name.empty()) return std::nullopt;
  const OptionEntry* earlier = nullptr;
  bool later = false;
  int earlier_count = 0;
  for (const OptionEntry& entry : kOptions) {
    const std::string_view candidate = entry.name;
    if (candidate == name) return std::nullopt;  // named whole
    if (!candidate.starts_with(name)) continue;
    if (entry.added_later) {
      later = true;
    } else {
      earlier = &entry;
      ++earlier_count;
    }
  }
  if (!later || earlier_count != 1) return std::nullopt;
  std::string whole = "--" + std::string(earlier->name);
  if (equals != std::string_view::npos) whole += word.substr(equals);
  return whole;
}

/// A word the option parser is to see: --name, or a dash and a letter.
bool is_option_word(std::string_view word) {
  if (word.size() < 2 || word[0] != '-') return false;
  const char second = word[1];
  return second == '-' || (second >= 'a' && second <= 'z') || (second >= 'A' && second <= 'Z');
}

/// A whole number from `least` to `most`, digits only.
std::optional<int> whole_number(std::string_view text, int least, int most) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  if (text[0] == '-' || value < least || value > most) return std::nullopt;
  return value;
}

/// Seconds: a positive decimal number up to an hour.
std::optional<double> seconds(std::string_view text) {
  double value = 0;
  const auto [end, error] =
      std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
  if (text.empty() || error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  if (!std::isfinite(value) || value <= 0 || value > 3600) return std::nullopt;
  return value;
}

class Reader {
 public:
  explicit Reader(bool utf8_locale) : utf8_locale_(utf8_locale) {}

  std::string shown(std::string_view text) const {
    return std::string(ShownText(text, utf8_locale_).view());
  }

  void fail(std::string message) {
    if (request.mode == CommandLineRequest::Mode::usage_error) return;  // the first one counts
    request.mode = CommandLineRequest::Mode::usage_error;
    request.error = std::move(message);
  }

  /// The value given to the option just read.
  static std::string_view value() { return optarg != nullptr ? optarg : ""; }

  void bad_value(const char* name, std::string_view given, const char* takes) {
    fail("invalid value '" + shown(given) + "' for --" + name + ": it takes " + takes);
  }

  /// The port given as --name=PORT: refused when the = has nothing after it,
  /// which would name no port.
  std::string_view port_value(const char* name) {
    if (optarg != nullptr && *optarg == '\0') {
      fail(std::string("option '--") + name +
           "=' needs a port after the = (client:port or a client's name)");
    }
    return value();
  }

  void take(int code) {
    ResultOptions& results = request.results;
    TapOptions& tap = request.tap;
    // --list-ports goes with --format alone.
    if (code != kListPorts && code != kFormat && other_than_format_.empty()) {
      // -h is the one short option whose code is no long option's.
      if (code == kBriefHelp) other_than_format_ = "-h";
      for (const OptionEntry& entry : kOptions) {
        if (entry.code == code) other_than_format_ = "--" + std::string(entry.name);
      }
    }
    switch (code) {
      case kHelp:
        help_ = true;
        return;
      case kBriefHelp:
        brief_help_ = true;
        return;
      case kVersion:
        version_ = true;
        return;
      case kHz:
        results.hz = true;
        return;
      case kReverb:
        results.reverb = true;
        return;
      case kTap:
        tap_ = true;
        return;
      case kSendClock:
        send_clock_ = true;
        send_port_ = port_value("send-clock");
        return;
      case kFollowClock:
        follow_clock_ = true;
        follow_port_ = port_value("follow-clock");
        return;
      case kListPorts:
        list_ports_ = true;
        return;
      case kSamples:
        fail("unknown option '--samples': the tap mode's window of beats is --window=N");
        return;
      case kNoLight:
        no_light_ = true;
        tap.beat_light = false;
        return;
      case kTapFrom:
        tap_from_ = true;
        tap_port_ = port_value("tap-from");
        return;
      case kNotes: {
        NoteSetReading reading = read_note_set(value());
        if (reading.unknown_item) {
          fail("unknown note value '" + shown(*reading.unknown_item) + "' in --notes");
        } else {
          results.notes = std::move(reading.notes);
        }
        return;
      }
      case kFormat:
        if (value() == "text") {
          results.format = OutputFormat::text;
        } else if (value() == "csv") {
          results.format = OutputFormat::csv;
        } else if (value() == "json" || value() == "jsonl") {
          // JSON Lines, one object a line, is what json writes.
          results.format = OutputFormat::json;
        } else {
          bad_value("format", value(), "text, csv or json");
        }
        return;
      case kSampleRate:
      case kBeat:
      case kMeter:
      case kSwing:
        take_musical(code);
        return;
      case kReset:
        tap_option_ = counting_option_ = "reset";
        if (const auto reset = seconds(value())) {
          tap.reset_seconds = *reset;
        } else {
          bad_value("reset", value(), "seconds, more than 0 and at most 3600");
        }
        return;
      default:
        take_whole_number(code);
        return;
    }
  }

  /// The options of the musician's questions: samples, the beat, the meter
  /// and the swing.
  void take_musical(int code) {
    ResultOptions& results = request.results;
    switch (code) {
      case kSampleRate: {
        SampleRatesReading reading = read_sample_rates(value());
        if (reading.bad_item) {
          fail("invalid rate '" + shown(*reading.bad_item) +
               "' in --sample-rate: it takes up to eight rates separated by commas, each a "
               "whole number of Hz from 8000 to 768000 such as 44100, 44.1k or 48k");
        } else {
          results.sample_rates = std::move(reading.rates);
        }
        sample_rate_ = true;
        return;
      }
      case kBeat: {
        const NoteSetReading reading = read_note_set(value());
        if (reading.unknown_item || reading.notes.size() != 1 || value() == "form" ||
            value() == "all") {
          bad_value("beat", value(), "one note value, such as 1/4, 1/4d or 1/2");
        } else {
          results.beat = reading.notes[0];
        }
        beat_ = true;
        return;
      }
      case kMeter:
        if (const std::optional<Meter> meter = read_meter(value())) {
          results.meter = *meter;
        } else {
          bad_value("meter", value(),
                    "N/D with N from 1 to 64 and D one of 1, 2, 4, 8, 16, 32 and 64, such as 6/8");
        }
        return;
      case kSwing:
        if (const std::optional<int> swing = read_swing(value())) {
          results.swing = *swing;
        } else {
          bad_value("swing", value(), "a whole number from 50 to 75");
        }
        swing_ = true;
        return;
      default:
        return;
    }
  }

  /// The options whose value is a whole number in a range.
  void take_whole_number(int code) {
    for (const WholeNumberOption& option : kWholeNumberOptions) {
      if (option.code != code) continue;
      if (option.tap_only) {
        tap_option_ = option.name;
        // The tempo's places go with following a clock and with delay times
        // too.
        if (option.code != kTempoPlaces) counting_option_ = option.name;
      }
      if (const auto number = whole_number(value(), option.least, option.most)) {
        option.field(request) = *number;
      } else {
        bad_value(option.name, value(), option.takes);
      }
      return;
    }
  }

  /// What the options decided, once all are read. Every usage error comes
  /// first, so that --help and --version never hide one.
  void settle() {
    using Mode = CommandLineRequest::Mode;
    // Without a tap mode, the tempo's places go with a clock followed and
    // with the delay times among the tempos; the options that count taps do
    // not, and the last of those given is the one named.
    const bool answers_tempos = !send_clock_ && !list_ports_;
    const char* misplaced = counting_option_ != nullptr         ? counting_option_
                            : !follow_clock_ && !answers_tempos ? tap_option_
                                                                : nullptr;
    if (list_ports_ && !other_than_format_.empty()) {
      fail("--list-ports goes with no option but --format, not " + other_than_format_);
    } else if (list_ports_ && !request.operands.empty()) {
      fail("--list-ports takes no tempos");
    } else if (follow_clock_ && tap_from_) {
      fail("--follow-clock goes without --tap-from: the clock gives the tempo");
    } else if (tap_from_ && !request.operands.empty()) {
      fail("--tap-from takes no tempos; the taps give the tempo");
    } else if (follow_clock_ && (tap_ || send_clock_)) {
      fail("--follow-clock goes without --tap and --send-clock: the clock gives the tempo");
    } else if (follow_clock_ && !request.operands.empty()) {
      fail("--follow-clock takes no tempos; the clock gives the tempo");
    } else if (tap_ && !request.operands.empty()) {
      fail("--tap takes no tempos; the taps give the tempo");
    } else if (send_clock_ && !taps() &&
               (request.operands.size() != 1 || request.operands[0].standard_input)) {
      fail("--send-clock takes one tempo, or the taps with --tap");
    } else if (!taps() && misplaced != nullptr) {
      // The tempo's places go with following a clock and with delay times as
      // well.
      const bool also_elsewhere = std::string_view(misplaced) == "tempo-places";
      fail("--" + std::string(misplaced) + " goes with --tap" +
           (also_elsewhere ? ", --tap-from, --follow-clock and the tempos of a delay time"
                           : " and --tap-from"));
    } else if (no_light_ && !taps() && !send_clock_ && !follow_clock_) {
      // Every block that shows the beat light.
      fail("--no-light goes with --tap, --tap-from, --send-clock and --follow-clock");
    } else {
      settle_clock_options();
    }
    if (request.mode == Mode::usage_error) return;
    // The beat light counts the bar of --meter in beats of --beat; without
    // a meter, four.
    if (request.results.meter) {
      request.tap.beats_per_bar = beats_per_bar(*request.results.meter, request.results.beat);
    }
    if (help_ || brief_help_) {
      request.mode = Mode::help;
      request.brief_help = !help_;
    } else if (version_) {
      request.mode = Mode::version;
    } else if (list_ports_) {
      request.mode = Mode::list_ports;
    } else if (follow_clock_) {
      request.mode = Mode::follow_clock;
      request.clock = {std::string(follow_port_), "", false, ""};
    } else if (send_clock_) {
      request.mode = Mode::send_clock;
      request.clock = {std::string(send_port_), taps() ? "" : std::string(request.operands[0].text),
                       taps(), std::string(tap_port_)};
    } else if (tap_from_) {
      request.mode = Mode::tap_from;
      request.clock = {"", "", false, std::string(tap_port_)};
    } else if (tap_) {
      request.mode = Mode::tap;
    }
  }

  /// What MIDI clock does not take: a beat other than the clock's own
  /// quarter note, and, for a clock sent at a tempo given (which shows no
  /// delays, only the beats it sends), the parts that only add to the
  /// delays shown; nor a delay time for its tempo.
  void settle_clock_options() {
    if ((send_clock_ || follow_clock_) && beat_) {
      fail(std::string(follow_clock_ ? "--follow-clock" : "--send-clock") +
           " goes without --beat: MIDI clock counts 24 ticks to the quarter note");
      return;
    }
    if (!send_clock_ || taps()) return;
    // The meter counts the bar of its beat light.
    const char* shown_only = sample_rate_ ? "--sample-rate" : swing_ ? "--swing" : nullptr;
    if (shown_only != nullptr) {
      fail(std::string(shown_only) +
           " goes without --send-clock TEMPO: a clock sent at a given tempo shows no delays; "
           "with --tap it does");
    } else if (request.operands.size() == 1) {
      const std::optional<TempoLine> line = read_tempo_line(request.operands[0].text);
      if (line && line->unit == TempoLine::Unit::ms) {
        fail("--send-clock takes a tempo, not a delay time in ms");
      }
    }
  }

  CommandLineRequest request;

 private:
  /// Whether the tempo is tapped: on the keys, a pedal or both.
  bool taps() const { return tap_ || tap_from_; }

  bool utf8_locale_;
  bool help_ = false;
  bool brief_help_ = false;
  bool version_ = false;
  bool tap_ = false;
  bool send_clock_ = false;
  bool follow_clock_ = false;
  bool list_ports_ = false;
  bool sample_rate_ = false;
  bool beat_ = false;
  bool swing_ = false;
  bool tap_from_ = false;
  bool no_light_ = false;
  std::string_view send_port_;
  std::string_view follow_port_;
  std::string_view tap_port_;
  /// The first option given that --list-ports does not take.
  std::string other_than_format_;
  /// The last option of the tap mode given, which needs --tap.
  const char* tap_option_ = nullptr;
  /// The last of them that counts taps, which --follow-clock does not take.
  const char* counting_option_ = nullptr;
};

/// Why a word that looks like a long option was refused: no option has that
/// name, several begin with it, the option takes no value, or its value is
/// missing at the end of the command line.
std::string long_option_error(std::string_view word, bool value_missing, const Reader& reader) {
  const std::size_t equals = word.find('=');
  const std::string_view name = word.substr(2, equals - 2);
  std::vector<std::string_view> matches;
  for (const OptionEntry& known : kOptions) {
    const std::string_view candidate = known.name;
    if (candidate == name) {
      matches = {candidate};
      break;
    }
    if (!name.empty() && candidate.starts_with(name)) matches.push_back(candidate);
  }
  if (matches.size() > 1) {
    std::string names;
    for (const std::string_view match : matches)
      names += (names.empty() ? "--" : ", --") + std::string(match);
    return "ambiguous option '" + reader.shown(word) + "': it could be " + names;
  }
  if (matches.size() == 1 && value_missing) {
    return "option '--" + std::string(matches[0]) + "' needs a value";
  }
  if (matches.size() == 1 && equals != word.npos) {
    return "option '--" + std::string(matches[0]) + "' takes no value";
  }
  return "unknown option '" + reader.shown(word) + "'";
}

/// Why a short option was refused: it is unknown, or its value is missing.
std::string short_option_error(int letter, bool value_missing, const Reader& reader) {
  const std::string shown = reader.shown(std::string(1, static_cast<char>(letter)));
  if (value_missing) return "option '-" + shown + "' needs a value";
  return "unknown option '-" + shown + "'";
}

}  // namespace

CommandLineRequest read_command_line(std::span<char* const> arguments, bool utf8_locale) {
  Reader reader(utf8_locale);
  static char program_name[] = "bpmdelay";
  std::vector<char*> words = {program_name};
  words.insert(words.end(), arguments.begin(), arguments.end());
  // Shortenings of the options there were before the later ones, written
  // out whole; the words live as long as the reading.
  std::vector<std::string> written_out;
  written_out.reserve(words.size());
  for (char*& word : words) {
    const std::string_view text = word;
    if (text == "--") break;
    if (const std::optional<std::string> whole = earlier_option_named(text)) {
      word = written_out.emplace_back(*whole).data();
    }
  }
  const int count = static_cast<int>(words.size());
  const GetoptTables& tables = getopt_tables();

  // A fresh start for every command line read: optind = 0 makes getopt_long
  // forget what it read before, on a command line of the program's name
  // alone; the words are then read from the first on.
  opterr = 0;
  optind = 0;
  getopt_long(1, words.data(), tables.short_options.c_str(), tables.long_options.data(), nullptr);
  optind = 1;

  // getopt_long reads the options and their values; a word that is no
  // option (a tempo, "-5" among them, or "-") is taken here, in its place,
  // and getopt_long goes on after it. Between two calls optind names the
  // word that getopt_long reads next, or the group of short options it is
  // in the middle of, which is an option word.
  while (optind < count) {
    char* const argument = words[static_cast<std::size_t>(optind)];
    const std::string_view word = argument;
    if (word == "--") {
      for (int i = optind + 1; i < count; ++i) {
        const std::string_view operand = words[static_cast<std::size_t>(i)];
        reader.request.operands.push_back({operand, operand == "-"});
      }
      break;
    }
    if (!is_option_word(word)) {
      reader.request.operands.push_back({word, word == "-"});
      ++optind;
      continue;
    }
    const int at = optind;
    const int code = getopt_long(count, words.data(), tables.short_options.c_str(),
                                 tables.long_options.data(), nullptr);
    if (code == -1) break;  // not reached: every word here is an option
    if (code == '?' || code == ':') {
      const std::string_view refused = words[static_cast<std::size_t>(at)];
      if (refused.starts_with("--")) {
        reader.fail(long_option_error(refused, code == ':', reader));
      } else {
        reader.fail(short_option_error(optopt, code == ':', reader));
      }
      continue;
    }
    reader.take(code);
  }
  reader.settle();
  return std::move(reader.request);
}

}  // namespace bpm
