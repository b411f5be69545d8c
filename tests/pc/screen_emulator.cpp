// The small terminal emulator of the renderer's tests.
#include "tests/pc/screen_emulator.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>

namespace bpm::test {

namespace {

// Splits the text at semicolons and reads each field as a decimal number. A field that is empty or
// does not start with a number stays 0, so "0;37;40" gives {0, 37, 40} and "" gives {0}. The
// result therefore has at least one element, which control_sequence relies on when it takes n[0].
std::vector<int> numbers(std::string_view parameters) {
  std::vector<int> result;
  std::size_t start = 0;
  // The bound is inclusive so that an empty text, or one ending in a semicolon, still yields its
  // last empty field. The last field sets start to size + 1, which ends the loop.
  while (start <= parameters.size()) {
    const std::size_t end = std::min(parameters.find(';', start), parameters.size());
    int value = 0;
    std::from_chars(parameters.data() + start, parameters.data() + end, value);
    result.push_back(value);
    start = end + 1;
  }
  return result;
}

}  // namespace

// The attribute has blue in bit 0 and red in bit 2, the terminal the other way round, hence the
// table: attribute 0x1E has the low half 14, which gives 93.
int sgr_foreground(std::uint8_t attribute) {
  static constexpr int kForeground[16] = {30, 34, 32, 36, 31, 35, 33, 37,
                                          90, 94, 92, 96, 91, 95, 93, 97};
  return kForeground[attribute & 15];
}

// Bit 7 is masked off because it is the blink, not a colour: 0x9C gives (9 & 7) = 1, hence 44.
int sgr_background(std::uint8_t attribute) {
  static constexpr int kBackground[8] = {40, 44, 42, 46, 41, 45, 43, 47};
  return kBackground[(attribute >> 4) & 7];
}

ScreenEmulator::ScreenEmulator(int columns, int rows)
    : columns_(columns), rows_(rows), cells_(static_cast<std::size_t>(columns * rows)) {}

// Rows and columns count from 1 and the cells lie row by row: on 80 columns, row 2 column 1 is
// index 80. Nothing checks the range.
const ScreenEmulator::Cell& ScreenEmulator::at(int row, int column) const {
  return cells_[static_cast<std::size_t>((row - 1) * columns_ + column - 1)];
}

ScreenEmulator::Cell& ScreenEmulator::cell(int row, int column) {
  return cells_[static_cast<std::size_t>((row - 1) * columns_ + column - 1)];
}

// A partly received control sequence or UTF-8 character stays in the members, so it may be split
// between calls. A failed ASSERT here leaves the function and the remaining bytes unread.
void ScreenEmulator::feed(std::string_view bytes) {
  for (const char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    if (!sequence_.empty()) {
      sequence_ += c;
      // The '[' itself lies in the range of final bytes, so it must be checked apart or it would
      // end the sequence at once.
      if (sequence_.size() == 2) {
        ASSERT_EQ(sequence_[1], '[') << "only control sequences are sent";
      } else if (b >= 0x40 && b <= 0x7E) {
        // Drops ESC, '[' and the final byte: "\x1b[22;37m" leaves "22;37".
        const std::string body = sequence_.substr(2, sequence_.size() - 3);
        sequence_.clear();
        control_sequence(body, c);
      }
      continue;
    }
    if (utf8_left_ > 0) {
      ASSERT_EQ(b & 0xC0, 0x80) << "broken UTF-8";
      // Each continuation byte adds six bits: C3 A9 gives 3 << 6 | 0x29 = 0xE9, é.
      utf8_value_ = utf8_value_ << 6 | (b & 0x3F);
      if (--utf8_left_ == 0) print(utf8_value_);
      continue;
    }
    if (b == 0x1B) {
      sequence_ = "\x1b";
    } else if (b == '\r') {
      column_ = 1;
      pending_wrap_ = false;
    } else if (b == '\n') {
      ASSERT_LT(row_, rows_) << "a line feed on the bottom row scrolls the screen";
      ++row_;
      pending_wrap_ = false;
    } else if (b == '\b') {
      ASSERT_FALSE(pending_wrap_) << "a backspace after the last column is not the same everywhere";
      column_ = std::max(1, column_ - 1);
    } else if (b >= 0xF0) {
      utf8_left_ = 3;
      utf8_value_ = b & 0x07;
    } else if (b >= 0xE0) {
      utf8_left_ = 2;
      utf8_value_ = b & 0x0F;
    } else if (b >= 0xC0) {
      utf8_left_ = 1;
      utf8_value_ = b & 0x1F;
    } else {
      ASSERT_GE(b, 0x20) << "unexpected control byte " << int{b};
      ASSERT_LT(b, 0x7F);
      print(b);
    }
  }
}

// The wrap is delayed: a glyph in the last column leaves the cursor there, and only the next glyph
// moves to the following row. The bottom right cell can thus be filled without scrolling.
void ScreenEmulator::print(char32_t glyph) {
  if (pending_wrap_) {
    ASSERT_LT(row_, rows_) << "a wrap on the bottom row scrolls the screen";
    ++row_;
    column_ = 1;
    pending_wrap_ = false;
  }
  Cell& target = cell(row_, column_);
  // The pen brings its colours and a blank, so the glyph must be set after it.
  target = pen_;
  target.glyph = glyph;
  if (column_ == columns_) {
    pending_wrap_ = true;
  } else {
    ++column_;
  }
}

void ScreenEmulator::control_sequence(std::string_view parameters, char final) {
  if (parameters == "?25" && (final == 'h' || final == 'l')) {
    cursor_visible_ = final == 'h';
    return;
  }
  if (final == 'm') {
    select_graphic_rendition(parameters);
    return;
  }
  // A missing or zero parameter counts as 1 for the moves, so "\x1b[H" goes to row 1, column 1.
  // The erasures look at n[0] itself, where 0 means from the cursor to the end.
  const std::vector<int> n = numbers(parameters);
  const int first = std::max(n[0], 1);
  const int second = n.size() > 1 ? std::max(n[1], 1) : 1;
  // Colour and visibility changes have returned already and so keep a pending wrap.
  pending_wrap_ = false;
  switch (final) {
    case 'H':
      row_ = std::min(first, rows_);
      column_ = std::min(second, columns_);
      break;
    case 'A':
      row_ = std::max(1, row_ - first);
      break;
    case 'B':
      row_ = std::min(rows_, row_ + first);
      break;
    case 'C':
      column_ = std::min(columns_, column_ + first);
      break;
    case 'D':
      column_ = std::max(1, column_ - first);
      break;
    case 'G':
      column_ = std::min(first, columns_);
      break;
    case 'K':
      ASSERT_EQ(n[0], 0);
      // Erased cells take the pen's current colours, and the cursor stays where it is.
      for (int c = column_; c <= columns_; ++c) cell(row_, c) = pen_;
      break;
    case 'J':
      ASSERT_EQ(n[0], 0);
      for (int c = column_; c <= columns_; ++c) cell(row_, c) = pen_;
      for (int r = row_ + 1; r <= rows_; ++r) {
        for (int c = 1; c <= columns_; ++c) cell(r, c) = pen_;
      }
      break;
    default:
      FAIL() << "unexpected control sequence ending in " << final;
  }
}

void ScreenEmulator::select_graphic_rendition(std::string_view parameters) {
  for (const int n : numbers(parameters)) {
    if (n == 0) {
      pen_ = Cell{U' ', -1, -1, false, false};
    } else if (n >= 30 && n <= 37) {
      // Bold is left as it was: 91 and then 31 gives foreground 31 with bold still set, which
      // console_foreground() reports as 91.
      pen_.foreground = n;
    } else if (n >= 90 && n <= 97) {
      pen_.foreground = n;
      pen_.bold = true;
    } else if (n == 22) {
      pen_.bold = false;
    } else if (n >= 40 && n <= 47) {
      pen_.background = n;
    } else if (n == 5 || n == 25) {
      pen_.blink = n == 5;
    } else {
      FAIL() << "unexpected colour parameter " << n;
    }
  }
}

}  // namespace bpm::test
