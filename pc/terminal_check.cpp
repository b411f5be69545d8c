// The check of the terminal the form is to run on, and the line that says
// why it cannot.
#include "pc/terminal_check.hpp"

#include <unistd.h>

#include <algorithm>
#include <string>

#include "io/environment.hpp"
#include "terminal/terminal_queries.hpp"

namespace bpm {

namespace {

// Terminal types that neither move the cursor nor show colours, where the
// screen would arrive as raw escape codes: the shell buffers of an editor
// name themselves dumb (emacs in older versions), and unknown is what a login
// sets when it knows no type.
constexpr std::string_view kIncapableTypes[] = {"dumb", "emacs", "unknown"};

/// How the delays reach a file without the screen.
constexpr std::string_view kToAFile =
    "to write the delays to a file, give the tempos: bpmdelay 120 > out.txt";
/// How to tell the program the terminal's type.
constexpr std::string_view kNameAType = "name a terminal type, as in TERM=xterm bpmdelay";

/// Why the terminal's type rules the screen out, or an empty text when it
/// does not.
std::string type_refusal(std::optional<std::string_view> type) {
  if (!type) return "TERM is not set";
  if (type->empty()) return "TERM is empty";
  if (std::ranges::find(kIncapableTypes, *type) != std::end(kIncapableTypes)) {
    return "TERM is " + std::string(*type);
  }
  return {};
}

}  // namespace

TerminalFacts inspect_terminal(const std::vector<std::string>& environment) {
  TerminalFacts facts;
  facts.input_is_terminal = isatty(STDIN_FILENO) == 1;
  facts.output_is_terminal = isatty(STDOUT_FILENO) == 1;
  if (facts.output_is_terminal) {
    const TerminalSize size = terminal_size(STDOUT_FILENO);
    facts.columns = size.columns;
    facts.rows = size.rows;
  }
  if (const char* type = environment_value(environment, "TERM")) facts.type = type;
  return facts;
}

std::optional<std::string> terminal_refusal(const TerminalFacts& facts) {
  const std::string name = "bpmdelay: ";
  if (!facts.input_is_terminal && !facts.output_is_terminal) {
    return name + "standard input and standard output are not a terminal";
  }
  if (!facts.input_is_terminal) return name + "standard input is not a terminal";
  if (!facts.output_is_terminal) {
    return name + "standard output is not a terminal; " + std::string(kToAFile);
  }
  if (const std::string refusal = type_refusal(facts.type); !refusal.empty()) {
    return name + refusal + "; the screen needs cursor movement and colours (" +
           std::string(kNameAType) + ")";
  }
  const std::string least = "at least " + std::to_string(kLeastColumns) + " columns and " +
                            std::to_string(kLeastRows) + " rows are needed";
  if (facts.columns <= 0 || facts.rows <= 0) {
    return name + "the terminal does not report its size; " + least;
  }
  if (facts.columns < kLeastColumns || facts.rows < kLeastRows) {
    return name + "the terminal has " + std::to_string(facts.columns) + " columns and " +
           std::to_string(facts.rows) + " rows; " + least;
  }
  return std::nullopt;
}

}  // namespace bpm
