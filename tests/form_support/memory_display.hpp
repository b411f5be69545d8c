// A text screen in memory for the form's tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "pc/cell_display.hpp"

namespace bpm::test {

/// A text screen in memory: the cells, the hardware cursor and a count of
/// the times the program brought the display up to date.
class MemoryDisplay final : public CellDisplay {
 public:
  explicit MemoryDisplay(VideoState state = {}, std::uint8_t columns = 80);

  VideoState startup_state() const override { return state_; }
  std::span<Cell> cells() override { return cells_; }
  void set_hardware_cursor(std::uint8_t row, std::uint8_t column, bool visible) override;
  void set_border(std::uint8_t colour) override { border = colour; }
  void present() override { ++presents; }

  /// The cell at a position counted from 1.
  const Cell& at(int row, int column) const;
  /// The characters of a row from `first` to `last` (columns from 1).
  std::string text(int row, int first = 1, int last = 80) const;

  std::uint8_t cursor_row = 1, cursor_column = 1;
  bool cursor_visible = true;
  std::uint8_t border = 0;
  int presents = 0;

 private:
  VideoState state_;
  std::uint8_t columns_;
  std::vector<Cell> cells_;
};

}  // namespace bpm::test
