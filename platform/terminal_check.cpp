/*
 * Gathers facts about standard input and output, then turns them into a message that refuses to
 * start, or nothing when the terminal will do. terminal_refusal makes no system calls and judges
 * only the facts passed in.
 */
#include "platform/terminal_check.hpp"

#include <unistd.h>

#include "platform/terminal_queries.hpp"

namespace bpm {

TerminalFacts inspect_terminal() {
  TerminalFacts facts;
  facts.input_is_terminal = isatty(STDIN_FILENO) == 1;
  facts.output_is_terminal = isatty(STDOUT_FILENO) == 1;
  // The size is asked of the output, and only once it is known to be a terminal.
  if (facts.output_is_terminal) {
    const TerminalSize size = terminal_size(STDOUT_FILENO);
    facts.columns = size.columns;
    facts.rows = size.rows;
  }
  return facts;
}

std::optional<std::string> terminal_refusal(const TerminalFacts& facts) {
  const std::string name = "bpmdelay: ";
  if (!facts.input_is_terminal && !facts.output_is_terminal) {
    return name + "standard input and standard output are not a terminal";
  }
  if (!facts.input_is_terminal) return name + "standard input is not a terminal";
  if (!facts.output_is_terminal) return name + "standard output is not a terminal";
  const std::string least = "at least " + std::to_string(kLeastColumns) + " columns and " +
                            std::to_string(kLeastRows) + " rows are needed";
  // Comes before the comparison with the least size, which zeros would also fail, giving a message
  // about 0 columns.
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
