// What a line of a setlist, or an argument, says around its number: a
// song's name before it, BPM after it, a delay time in ms in its place, and
// a comment at the end:
//   [NAME] TEMPO [BPM] [# comment]     Wonderwall 87, Take 5 174, 140 BPM
//   [NAME] TIME ms [# comment]         375ms, Echo: 437.5 ms
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace bpm {

/// A line read as such notation. Its views point into the line.
struct TempoLine {
  enum class Unit : std::uint8_t {
    /// The number is a tempo in BPM.
    bpm,
    /// The number is a delay time in milliseconds.
    ms,
  };
  Unit unit = Unit::bpm;
  /// The song's name: the words before the number, without the blanks
  /// around them and a ':' that ends them; empty when there are none.
  std::string_view name;
  /// The number's text, without its unit.
  std::string_view number;
};

/// Reads a line as that notation: a '#' at its start or after a blank
/// begins a comment, which ends the line; the last word is the number,
/// "BPM" (in any case) after it or at its end makes it a tempo and "ms" a
/// delay time; the words before it are the name when they hold a letter
/// (A to Z, a to z, or any character beyond ASCII). None when the line says
/// nothing that its bare text does not (no name, unit or comment), or when
/// the words before its number hold no letter ("120 5"): such a line is
/// read, and refused, as a bare tempo.
std::optional<TempoLine> read_tempo_line(std::string_view line);

/// True when the first non-blank of the line is a letter, which no number
/// begins with.
bool begins_with_a_letter(std::string_view line);

/// Sets `shown` to a song's name as a message shows text from outside: see
/// io/shown_text.hpp.
void set_shown_name(std::string& shown, std::string_view name, bool utf8_locale);

}  // namespace bpm
