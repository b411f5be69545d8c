// The texts that the form shows and the command line writes alike.
#pragma once

#include <array>
#include <string_view>

#include "delays/tempo_range.hpp"

namespace bpm {

// The texts that the form shows and the command line writes alike.

/// The line for a tempo outside 1 to 32764.
inline constexpr char kRangeErrorText[] = "Error: BPM must be between 1 and 32764";
static_assert(names_the_tempo_range(kRangeErrorText));
/// The line for a delay time outside those taken.
inline constexpr char kDelayTimeRangeErrorText[] =
    "Error: a delay time must be between 0.001 and 1000000000 ms";

/// The labels after the delays of the form's five notes, 1/4 to 1/64.
inline constexpr char kLabel4Text[] = "ms delay time per 1/4 note";
inline constexpr char kLabel8Text[] = "ms delay time per 1/8 note";
inline constexpr char kLabel16Text[] = "ms delay time per 1/16 note";
inline constexpr char kLabel32Text[] = "ms delay time per 1/32 note";
inline constexpr char kLabel64Text[] = "ms delay time per 1/64 note";
inline constexpr std::array<std::string_view, 5> kFormNoteLabels = {
    kLabel4Text, kLabel8Text, kLabel16Text, kLabel32Text, kLabel64Text};

}  // namespace bpm
