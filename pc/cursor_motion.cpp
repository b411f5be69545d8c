// The shortest bytes that move a terminal's cursor.
#include "pc/cursor_motion.hpp"

#include <string_view>

namespace bpm {

namespace {

/// ESC [ n x, with n left out when it is 1 (the terminal's default).
std::string sequence(int count, char final) {
  std::string text = "\x1b[";
  if (count != 1) text += std::to_string(count);
  text += final;
  return text;
}

std::string absolute(int row, int column) {
  std::string text = "\x1b[";
  if (row != 1 || column != 1) text += std::to_string(row);
  if (column != 1) text += ';' + std::to_string(column);
  text += 'H';
  return text;
}

std::string vertical(int from, int to) {
  if (to > from) return sequence(to - from, 'B');
  if (to < from) return sequence(from - to, 'A');
  return {};
}

std::string horizontal(int from, int to) {
  if (to == from) return {};
  std::string best = sequence(to, 'G');
  std::string relative;
  if (to > from) {
    relative = sequence(to - from, 'C');
  } else {
    relative = sequence(from - to, 'D');
    if (from - to < static_cast<int>(relative.size()))
      relative.assign(static_cast<std::size_t>(from - to), '\b');
  }
  return relative.size() < best.size() ? relative : best;
}

void keep_shorter(std::string& best, std::string candidate) {
  if (candidate.size() < best.size()) best = std::move(candidate);
}

}  // namespace

void append_cursor_move(std::string& out, const TerminalCursor& from, int row, int column) {
  if (from.known && !from.pending_wrap && from.row == row && from.column == column) return;
  std::string best = absolute(row, column);
  if (from.known) {
    if (!from.pending_wrap)
      keep_shorter(best, vertical(from.row, row) + horizontal(from.column, column));
    // A carriage return is sure to reach column 1 even with a wrap pending; a
    // line feed after it goes down one row whether or not the terminal adds
    // a carriage return of its own.
    keep_shorter(best, "\r" + vertical(from.row, row) + horizontal(1, column));
    if (row > from.row && row - from.row <= 3) {
      keep_shorter(best, "\r" + std::string(static_cast<std::size_t>(row - from.row), '\n') +
                             horizontal(1, column));
    }
  }
  out += best;
}

}  // namespace bpm
