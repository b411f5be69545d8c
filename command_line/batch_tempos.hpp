#pragma once

#include <array>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

namespace bpm {

/// What the program answers for one accepted tempo.
struct TempoBlock {
  /// The tempo as it was understood, e.g. "120 BPM" or "100.5 BPM".
  std::string heading;
  /// The five result lines as the screen shows them, 1/4 note first.
  std::array<std::string, 5> lines;
};

/// Reads the text exactly as if it had been typed at the tempo prompt,
/// checks the range and computes the five delays; none when the tempo is
/// rejected. Leaves no arithmetic error pending, so every tempo stands alone.
std::optional<TempoBlock> answer_tempo(std::string_view typed);

/// Answers tempos one after another: blocks on one stream, separated by an
/// empty line, and the rejections on the other.
class TempoAnswers {
 public:
  TempoAnswers(std::ostream& out, std::ostream& err) : out_(out), err_(err) {}

  /// Answers one tempo, or reports it as rejected.
  void answer(std::string_view typed);

  /// 0 when every tempo was answered and written, 1 otherwise.
  int exit_status();

 private:
  std::ostream& out_;
  std::ostream& err_;
  bool wrote_block_ = false;
  bool rejected_ = false;
};

/// Answers every line of the input as one tempo (a trailing carriage return
/// is not part of it); returns the exit status.
int answer_tempo_lines(std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace bpm
