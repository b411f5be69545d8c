// What the follower's block says: the state of a followed clock and the
// lines that show it.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace bpm {

/// Where a followed clock stands.
enum class ClockState : std::uint8_t { waiting, playing, stopped };

/// What the follower's block says: how to use it, the beat light (`light`,
/// empty without one), the tempo and the clock's state, then the answer's
/// lines below their heading. With more than one clock connected, `also`
/// says so and which is followed.
void follow_view(const std::string& where, const std::string& light, const std::string& tempo,
                 bool answered, ClockState state, bool hint, const std::string& also,
                 std::span<const std::string> answer_lines, std::vector<std::string>& lines);

}  // namespace bpm
