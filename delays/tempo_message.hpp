// The one-line message for a tempo that gives no result.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "delays/tempo_reading.hpp"

namespace bpm {

/// Sets `message` to the line that reports a tempo without a result, its line
/// end included: "bpmdelay: TEMPO: REASON", with "line N: " before the
/// tempo when it is the Nth line of standard input (0 for an argument). The
/// reason names what was not read of a text that is not wholly one number;
/// a tempo of blanks alone, or none, is "the tempo is empty" instead.
/// User text is shown as ShownText shows it.
void set_tempo_message(std::string& message, std::string_view typed, const TempoReading& reading,
                       std::size_t line, bool utf8_locale);

}  // namespace bpm
