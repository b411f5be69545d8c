// Whether the form can run where it was started: a terminal on standard
// input and output, of a type and size that take the screen.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bpm {

/// The smallest terminal the screen fits on.
inline constexpr int kLeastColumns = 80, kLeastRows = 24;

/// What the program needs to know about where it was started.
struct TerminalFacts {
  bool input_is_terminal = false;
  bool output_is_terminal = false;
  /// The terminal's size; 0 when it reports none.
  int columns = 0;
  int rows = 0;
  /// The terminal's type as TERM names it; none when TERM is not set.
  std::optional<std::string_view> type;
};

/// Looks at standard input and output and at TERM in the environment.
TerminalFacts inspect_terminal(const std::vector<std::string>& environment);

/// The one-line reason why the program cannot run there (without a line
/// end), or none when it can.
std::optional<std::string> terminal_refusal(const TerminalFacts& facts);

}  // namespace bpm
