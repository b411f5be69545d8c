#include "command_line/options.hpp"

#include <getopt.h>

#include <charconv>
#include <cmath>

#include "platform/shown_text.hpp"

namespace bpm {

namespace {

enum OptionCode : int {
  kHelp = 'h',
  kVersion = 256,
  kNotes,
  kPlaces,
  kHz,
  kReverb,
  kFormat,
  kTap,
  kSamples,
  kReset,
  kTempoPlaces,
};

// A value is given only as --name=value, so that no word after an option is
// ever taken for its value and every other word stays a tempo.
constexpr option kLongOptions[] = {
    {"help", no_argument, nullptr, kHelp},
    {"version", no_argument, nullptr, kVersion},
    {"notes", optional_argument, nullptr, kNotes},
    {"places", optional_argument, nullptr, kPlaces},
    {"hz", no_argument, nullptr, kHz},
    {"reverb", no_argument, nullptr, kReverb},
    {"format", optional_argument, nullptr, kFormat},
    {"tap", no_argument, nullptr, kTap},
    {"samples", optional_argument, nullptr, kSamples},
    {"reset", optional_argument, nullptr, kReset},
    {"tempo-places", optional_argument, nullptr, kTempoPlaces},
    {nullptr, 0, nullptr, 0},
};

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
    {kSamples, "samples", 1, 64, "a whole number from 1 to 64",
     [](CommandLineRequest& r) -> int& { return r.tap.samples; }, true},
    {kTempoPlaces, "tempo-places", 0, 3, "0, 1, 2 or 3",
     [](CommandLineRequest& r) -> int& { return r.tap.tempo_places; }, true},
};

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
    if (request.kind == CommandLineRequest::Kind::usage_error) return;  // the first one counts
    request.kind = CommandLineRequest::Kind::usage_error;
    request.error = std::move(message);
  }

  /// The value of --name=value, or a usage error when there is none.
  std::optional<std::string_view> value(const char* name) {
    if (optarg != nullptr) return std::string_view(optarg);
    fail(std::string("--") + name + " needs a value: --" + name + "=...");
    return std::nullopt;
  }

  void bad_value(const char* name, std::string_view given, const char* takes) {
    fail("invalid value '" + shown(given) + "' for --" + name + " (it takes " + takes + ")");
  }

  void take(int code) {
    ResultOptions& results = request.results;
    TapOptions& tap = request.tap;
    switch (code) {
      case kHelp:
        help_ = true;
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
      case kNotes:
        if (const auto set = value("notes")) {
          NoteSetReading reading = read_note_set(*set);
          if (reading.unknown_item) {
            fail("unknown note value '" + shown(*reading.unknown_item) +
                 "' in --notes (try 'bpmdelay --help')");
          } else {
            results.notes = std::move(reading.notes);
          }
        }
        return;
      case kFormat:
        if (const auto text = value("format")) {
          if (*text == "text") {
            results.format = OutputFormat::text;
          } else if (*text == "csv") {
            results.format = OutputFormat::csv;
          } else if (*text == "json") {
            results.format = OutputFormat::json;
          } else {
            bad_value("format", *text, "text, csv or json");
          }
        }
        return;
      case kReset:
        tap_option_ = "reset";
        if (const auto text = value("reset")) {
          if (const auto reset = seconds(*text)) {
            tap.reset_seconds = *reset;
          } else {
            bad_value("reset", *text, "seconds, more than 0 and at most 3600");
          }
        }
        return;
      default:
        take_whole_number(code);
        return;
    }
  }

  /// The options whose value is a whole number in a range.
  void take_whole_number(int code) {
    for (const WholeNumberOption& option : kWholeNumberOptions) {
      if (option.code != code) continue;
      if (option.tap_only) tap_option_ = option.name;
      const auto text = value(option.name);
      if (!text) return;
      if (const auto number = whole_number(*text, option.least, option.most)) {
        option.field(request) = *number;
      } else {
        bad_value(option.name, *text, option.takes);
      }
      return;
    }
  }

  /// What the options decided, once all are read.
  void settle() {
    using Kind = CommandLineRequest::Kind;
    if (request.kind == Kind::usage_error) return;
    if (help_) {
      request.kind = Kind::help;
    } else if (version_) {
      request.kind = Kind::version;
    } else if (tap_) {
      request.kind = Kind::tap;
      if (!request.operands.empty()) fail("--tap takes no tempos; the taps give the tempo");
    } else if (tap_option_ != nullptr) {
      fail("--" + std::string(tap_option_) + " goes with --tap (try 'bpmdelay --help')");
    }
  }

  CommandLineRequest request;

 private:
  bool utf8_locale_;
  bool help_ = false;
  bool version_ = false;
  bool tap_ = false;
  /// The last option of the tap mode given, which needs --tap.
  const char* tap_option_ = nullptr;
};

/// Why a word that looks like a long option is none: no option has that
/// name, several begin with it, or the option takes no value.
std::string long_option_error(std::string_view word, const Reader& reader) {
  const std::string_view name = word.substr(2, word.find('=') - 2);
  std::vector<std::string_view> matches;
  for (const option& known : kLongOptions) {
    if (known.name == nullptr) break;
    const std::string_view candidate = known.name;
    if (candidate == name && known.has_arg == no_argument && word.find('=') != word.npos) {
      return "option '--" + std::string(name) + "' takes no value (try 'bpmdelay --help')";
    }
    if (!name.empty() && candidate.starts_with(name)) matches.push_back(candidate);
  }
  if (matches.size() > 1) {
    std::string names;
    for (const std::string_view match : matches)
      names += (names.empty() ? "--" : ", --") + std::string(match);
    return "ambiguous option '" + reader.shown(word) + "': it could be " + names;
  }
  return "unknown option '" + reader.shown(word) + "' (try 'bpmdelay --help')";
}

}  // namespace

CommandLineRequest read_command_line(std::span<char* const> arguments, bool utf8_locale) {
  Reader reader(utf8_locale);
  static char program_name[] = "bpmdelay";
  std::vector<char*> words = {program_name};
  bool options_ended = false;
  for (char* const argument : arguments) {
    const std::string_view word = argument;
    if (word == "-") {
      reader.request.operands.push_back({word, true});
    } else if (options_ended) {
      reader.request.operands.push_back({word});
    } else if (word == "--") {
      options_ended = true;
    } else if (is_option_word(word)) {
      words.push_back(argument);
    } else {
      reader.request.operands.push_back({word});
    }
  }

  const int count = static_cast<int>(words.size());
  opterr = 0;
  optind = 0;  // a fresh start for every command line read
  for (;;) {
    const int code = getopt_long(count, words.data(), ":h", kLongOptions, nullptr);
    if (code == -1) break;
    if (code == '?' || code == ':') {
      const std::string_view word = optind > 0 ? words[static_cast<std::size_t>(optind - 1)] : "";
      if (word.starts_with("--")) {
        reader.fail(long_option_error(word, reader));
      } else {
        reader.fail("unknown option '-" + reader.shown(std::string(1, static_cast<char>(optopt))) +
                    "' (try 'bpmdelay --help')");
      }
      continue;
    }
    reader.take(code);
  }
  reader.settle();
  return std::move(reader.request);
}

}  // namespace bpm
