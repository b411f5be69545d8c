#include "delays/tempo_message.hpp"

#include "delays/result_texts.hpp"
#include "platform/shown_text.hpp"

namespace bpm {

void set_tempo_message(std::string& message, std::string_view typed, const TempoReading& reading,
                       std::size_t line, bool utf8_locale) {
  const auto shown = [&](std::string_view text) { message += ShownText(text, utf8_locale).view(); };
  message = "bpmdelay: ";
  if (line != 0) {
    message += "line ";
    message += std::to_string(line);
    message += ": ";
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
      // A sign or a point alone is no number: "-&H1" is none.
      if (reading.number.find_first_of("0123456789") == std::string_view::npos) {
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
