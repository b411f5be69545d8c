// A first terminal: raw keys and a full redraw at every present.
#include "platform/terminal_platform.hpp"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <deque>
#include <string>
#include <vector>

extern char** environ;

namespace bpm {

namespace {

// Display and keyboard in one object, since both share the terminal's settings. The constructor
// saves the settings before going raw and the destructor puts them back, so the object must
// outlive all drawing and key reading.
class Terminal final : public CellDisplay, public KeySource {
 public:
  Terminal() : cells_(80 * 25) {
    tcgetattr(STDIN_FILENO, &saved_);
    termios raw = saved_;
    cfmakeraw(&raw);
    tcsetattr(STDIN_FILENO, TCSANOW, &raw);
  }
  ~Terminal() override {
    // Resets the colours and shows the cursor again, because present hides it and may leave it
    // hidden.
    write_out("\x1b[0m\x1b[?25h");
    tcsetattr(STDIN_FILENO, TCSANOW, &saved_);
  }

  VideoState startup_state() const override { return {3, 25, 1, 1, true}; }
  std::span<Cell> cells() override { return cells_; }
  void set_hardware_cursor(std::uint8_t row, std::uint8_t column, bool visible) override {
    row_ = row;
    column_ = column;
    visible_ = visible;
  }
  void set_border(std::uint8_t) override {}
  void present() override {
    // Swaps the red and blue bits: the PC attribute has blue as 1 and red as 4, the terminal's
    // colour codes the reverse.
    static const int kColours[8] = {0, 4, 2, 6, 1, 5, 3, 7};
    std::string out = "\x1b[?25l\x1b[H";
    for (int row = 0; row < 25; ++row) {
      // Each row is addressed outright, so the picture does not depend on how the terminal wraps
      // after column 80.
      out += "\x1b[" + std::to_string(row + 1) + ";1H";
      for (int column = 0; column < 80; ++column) {
        const Cell cell = cells_[static_cast<std::size_t>(row * 80 + column)];
        const int fg = cell.attribute & 0x0F, bg = (cell.attribute >> 4) & 0x07;
        // Attribute 0x1E has foreground 14 and background 1, giving 90 + 3 = 93 and 40 + 4 = 44,
        // bright yellow on blue.
        out += "\x1b[0;" + std::to_string((fg < 8 ? 30 : 90) + kColours[fg & 7]) + ";" +
               std::to_string(40 + kColours[bg]) + "m";
        const char c = static_cast<char>(cell.character);
        out += (cell.character >= 0x20 && cell.character < 0x7F) ? c : ' ';
      }
    }
    out += "\x1b[0m\x1b[" + std::to_string(row_) + ";" + std::to_string(column_) + "H";
    if (visible_) out += "\x1b[?25h";
    write_out(out);
  }

  bool key_waiting() override {
    if (!keys_.empty()) return true;
    // A timeout of 0 makes this a check that never blocks; wait_for_key passes -1 to wait without
    // limit.
    pollfd fd{STDIN_FILENO, POLLIN, 0};
    if (poll(&fd, 1, 0) > 0) read_input();
    return !keys_.empty();
  }
  // The queue must not be empty: call this only after key_waiting has returned true.
  std::uint16_t take_key() override {
    const std::uint16_t key = keys_.front();
    keys_.pop_front();
    return key;
  }
  void wait_for_key() override {
    pollfd fd{STDIN_FILENO, POLLIN, 0};
    if (poll(&fd, 1, -1) > 0) read_input();
  }
  bool store_key(std::uint16_t key) override {
    keys_.push_back(key);
    return true;
  }

 private:
  void read_input() {
    unsigned char buffer[64];
    const ssize_t count = read(STDIN_FILENO, buffer, sizeof buffer);
    // A failed read gives -1 and end of input gives 0; either way the loop adds no key.
    for (ssize_t i = 0; i < count; ++i) {
      const unsigned char byte = buffer[i];
      if (byte == 13)
        keys_.push_back(0x1C0D);
      else if (byte == 127 || byte == 8)
        keys_.push_back(0x0E08);
      else
        keys_.push_back(byte);
    }
  }
  static void write_out(const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
      // write may take only part of the text, so the loop goes on from what was taken and gives up
      // on an error.
      const ssize_t n = write(STDOUT_FILENO, text.data() + done, text.size() - done);
      if (n <= 0) return;
      done += static_cast<std::size_t>(n);
    }
  }

  termios saved_{};
  std::vector<Cell> cells_;
  std::deque<std::uint16_t> keys_;
  std::uint8_t row_ = 1, column_ = 1;
  bool visible_ = true;
};

std::vector<std::string> environment_strings() {
  std::vector<std::string> strings;
  for (char** entry = environ; *entry != nullptr; ++entry) strings.emplace_back(*entry);
  return strings;
}

}  // namespace

struct TerminalPlatform::State {
  // Declared before platform, which is built with it as both display and key source, so it is
  // constructed first and destroyed last.
  Terminal terminal;
  Platform platform{terminal, terminal, environment_strings(), MachineDescription{}};
};

TerminalPlatform::TerminalPlatform() : state_(std::make_unique<State>()) {}
// Defined here because unique_ptr needs the complete State to delete it.
TerminalPlatform::~TerminalPlatform() = default;
Platform& TerminalPlatform::platform() {
  return state_->platform;
}

}  // namespace bpm
