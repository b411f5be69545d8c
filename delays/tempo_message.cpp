// The message of a tempo without a result, its user text made safe to show.
#include "delays/tempo_message.hpp"

#include <algorithm>
#include <cstdint>

#include "delays/result_texts.hpp"
#include "io/shown_text.hpp"
#include "numbers/number_reading.hpp"

namespace bpm {

namespace {

/// Whether the start that was read as a number has digits: a sign or a
/// point alone is none ("-&H1" is none), nor an ampersand and its letter;
/// an &-number's digits may be letters ("&HFF").
bool holds_digits(std::string_view number) {
  if (number.starts_with('&')) {
    number.remove_prefix(1);
    if (!number.empty() && std::string_view("BbHhOoQq").find(number.front()) != number.npos) {
      number.remove_prefix(1);
    }
    return !number.empty();
  }
  return number.find_first_of("0123456789") != std::string_view::npos;
}

}  // namespace

void set_tempo_message(std::string& message, std::string_view typed, const TempoReading& reading,
                       std::size_t line, bool utf8_locale) {
  const auto shown = [&](std::string_view text) { message += ShownText(text, utf8_locale).view(); };
  message = "bpmdelay: ";
  if (line != 0) {
    message += "line ";
    message += std::to_string(line);
    message += ": ";
  }
  // Blanks around a tempo do not count: with nothing else it is empty.
  if (reading.verdict == TempoReading::Verdict::out_of_range &&
      std::all_of(typed.begin(), typed.end(),
                  [](char c) { return is_item_blank(static_cast<std::uint8_t>(c)); })) {
    message += "the tempo is empty\n";
    return;
  }
  shown(typed);
  message += ": ";
  switch (reading.verdict) {
    case TempoReading::Verdict::accepted:
    case TempoReading::Verdict::out_of_range:
      message += kRangeErrorText;
      break;
    case TempoReading::Verdict::too_long:
      message += "the tempo is longer than 255 characters";
      break;
    case TempoReading::Verdict::delay_time_out_of_range:
      message += kDelayTimeRangeErrorText;
      break;
    case TempoReading::Verdict::not_a_number:
      if (!holds_digits(reading.number)) {
        message += "not a number";
        break;
      }
      message += "only '";
      shown(reading.number);
      message += "' is a number, '";
      shown(reading.rest);
      message += "' is not";
      // A comma is most likely meant as a decimal point.
      if (reading.rest.starts_with(',')) message += " (the decimal point is '.')";
      break;
  }
  message += '\n';
}

}  // namespace bpm
