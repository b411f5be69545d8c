// The clearing of the text window, the whole screen or the bottom row.
#include "console/clearing.hpp"

#include <algorithm>
#include <array>

#include "console/screen.hpp"

namespace bpm {

namespace {

enum class Area : std::uint8_t { none, window, whole_screen, bottom_row };

struct ClearEffect {
  Area area;
  /// The cursor goes to the window's top-left cell; otherwise it stays.
  bool home;
};

/// What clear_screen does for each argument from -1 (none given) to 3.
constexpr std::array<ClearEffect, 5> kClearEffects = {{
    {Area::window, true},        // -1
    {Area::whole_screen, true},  // 0
    {Area::none, true},          // 1
    {Area::window, true},        // 2
    {Area::bottom_row, false},   // 3
}};

void fill_blank(std::uint8_t top, std::uint8_t bottom, std::uint8_t left, std::uint8_t right) {
  // Blanks take the current attribute, so a cleared area shows the current background.
  const Cell blank{0x20, screen().attribute};
  // The counter is wider than the bounds: with bottom at 255, a std::uint8_t would wrap to 0 and
  // never end the loop.
  for (unsigned row = top; row <= bottom; ++row) {
    std::ranges::fill(row_cells(static_cast<std::uint8_t>(row), left, right), blank);
  }
}

}  // namespace

void clear_screen(std::int16_t which) {
  if (which < -1 || which > 3) return;  // any other value is ignored
  // The check above keeps the index within 0 to 4: -1 picks the first entry.
  const ClearEffect effect = kClearEffects[static_cast<std::size_t>(which + 1)];
  const ScreenState& s = screen();
  hide_for_output();
  switch (effect.area) {
    case Area::none:
      break;
    case Area::window:
      fill_blank(s.window_top, s.window_bottom, s.window_left, s.window_right);
      break;
    case Area::whole_screen:
      fill_blank(1, s.rows, 1, s.columns);
      break;
    case Area::bottom_row:
      fill_blank(s.rows, s.rows, 1, s.columns);
      break;
  }
  // Homing also drops a pending wrap, as column 0 gives way to window_left.
  if (effect.home) move_cursor(s.window_top, s.window_left);
  restore_after_output();
}

}  // namespace bpm
