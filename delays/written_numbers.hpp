// The pieces that the results are written of: a number as the answers
// write it, aligned in a column or copied straight into the output, and the
// lines of text made of them.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>

#include "io/output_buffer.hpp"
#include "numbers/number_format.hpp"

namespace bpm::answer_text {

/// A number without the sign position and the trailing blank of its printed
/// form: "500", "62.5", ".5" (the caller puts the 0 before a bare point).
inline std::string_view digits_of(const NumberText& text) {
  std::string_view digits(text.characters.data(), text.length);
  if (!digits.empty() && digits.front() == ' ') digits.remove_prefix(1);
  if (!digits.empty() && digits.back() == ' ') digits.remove_suffix(1);
  return digits;
}

/// A number as the new outputs write it: a bare point gets its leading 0, so
/// that it is a valid JSON number.
template <class Out>
void put_number(Out& out, const NumberText& text) {
  std::string_view digits = digits_of(text);
  if (digits.starts_with('-')) {
    out += '-';
    digits.remove_prefix(1);
  }
  if (digits.starts_with('.')) out += '0';
  out += digits;
}

/// A printed number's characters are copied in this size, which takes the
/// longest whole; the copy runs past the number's end into room that the
/// next piece writes over.
inline constexpr std::size_t kNumberCopy = 16;
/// Room beyond a piece for such copies.
inline constexpr std::size_t kCopySlack = 2 * kNumberCopy;
inline constexpr char kBlanks[kNumberCopy + 1] = "                ";

/// Writes a number as put_number does, at `at`, with kNumberCopy bytes of
/// room beyond it; returns its end. Every result's number is positive, with
/// a digit first, and is one copy.
inline char* write_number(char* at, const NumberText& text) {
  const char* const characters = text.characters.data();
  if (text.length >= 3 && characters[0] == ' ' && characters[1] != '.') [[likely]] {
    std::memcpy(at, characters + 1, kNumberCopy);
    return at + (text.length - 2);
  }
  std::string_view digits = digits_of(text);
  if (digits.starts_with('-')) {
    *at++ = '-';
    digits.remove_prefix(1);
  }
  if (digits.starts_with('.')) *at++ = '0';
  std::memcpy(at, digits.data(), digits.size());
  return at + digits.size();
}

inline char* write_text(char* at, std::string_view text) {
  std::memcpy(at, text.data(), text.size());
  return at + text.size();
}

/// n blanks, n at most kNumberCopy.
inline char* write_blanks(char* at, std::size_t n) {
  std::memcpy(at, kBlanks, kNumberCopy);
  return at + n;
}

struct OutputAppender {
  OutputBuffer& out;
  OutputAppender& operator+=(std::string_view text) {
    out.put(text);
    return *this;
  }
  OutputAppender& operator+=(char c) {
    out.put(c);
    return *this;
  }
};

/// The widths of a column of numbers aligned on their points: the part up to
/// the point and the part from it on. A whole number has its point after its
/// last digit, and so has a number in the exponent form, whose mantissa's
/// point is no decimal point of the column: 1.293474E+7 ends where the units
/// of the others stand.
struct NumberColumn {
  std::size_t whole = 0;
  std::size_t fraction = 0;

  static std::pair<std::size_t, std::size_t> parts(const NumberText& text) {
    const std::string_view digits = digits_of(text);
    const std::size_t point = digits.find('E') != std::string_view::npos
                                  ? digits.size()
                                  : std::min(digits.find('.'), digits.size());
    const bool bare_point = point == (digits.starts_with('-') ? 1u : 0u);
    return {point + (bare_point ? 1 : 0), digits.size() - point};
  }
  void widen(const NumberText& text) {
    const auto [w, f] = parts(text);
    whole = std::max(whole, w);
    fraction = std::max(fraction, f);
  }
  /// The number padded on both sides to the column's width.
  void put(std::string& line, const NumberText& text) const {
    const auto [w, f] = parts(text);
    line.append(whole - w, ' ');
    put_number(line, text);
    line.append(fraction - f, ' ');
  }
  void put_blank(std::string& line) const { line.append(whole + fraction, ' '); }
};

/// A column's widths for the table: the widest part up to the point and
/// from it on, as NumberColumn finds them.
struct ColumnWidths {
  std::uint8_t whole = 0;
  std::uint8_t fraction = 0;
  void widen(std::uint8_t w, std::uint8_t f) {
    whole = std::max(whole, w);
    fraction = std::max(fraction, f);
  }
};

/// A number padded on both sides to its column's widths, from its parts.
inline char* write_aligned(char* at, const NumberText& text, ColumnWidths column,
                           std::uint8_t whole, std::uint8_t fraction) {
  at = write_blanks(at, column.whole - whole);
  at = write_number(at, text);
  return write_blanks(at, column.fraction - fraction);
}

/// Ends a line of text, without blanks at its end, and writes it out.
inline void end_line(std::string& line, OutputBuffer& out) {
  while (!line.empty() && line.back() == ' ') line.pop_back();
  line += '\n';
  out.put(line);
  line.clear();
}

}  // namespace bpm::answer_text
