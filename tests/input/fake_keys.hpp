// A keyboard buffer whose behaviour a test sets, for the keyboard reader's
// tests.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include <string>
#include <utility>

#include "console/screen.hpp"
#include "form/main_script.hpp"
#include "lifecycle/startup.hpp"
#include "pc/key_source.hpp"
#include "pc/platform.hpp"
#include "tests/form_support/memory_display.hpp"

namespace bpm::test {

/// A keyboard buffer whose behaviour a test sets: whether it takes stored
/// keystrokes, what the enhanced read gives back, and what happens on a
/// wait. It notes where the hardware cursor stood at every keystroke read.
class FakeKeys final : public KeySource {
 public:
  explicit FakeKeys(const MemoryDisplay& display) : display_(display) {}

  /// The cursors when a keystroke was read: the hardware one as shown and
  /// the logical one (column 0: pending wrap).
  struct CursorAtKey {
    std::uint16_t key;
    bool visible;
    std::uint8_t row, column;
    std::uint8_t logical_row, logical_column;
  };

  bool key_waiting() override { return !buffer.empty(); }
  std::uint16_t take_key() override {
    const std::uint16_t key = buffer.front();
    buffer.pop_front();
    seen.push_back({key, display_.cursor_visible, display_.cursor_row, display_.cursor_column,
                    screen().cursor_row, screen().cursor_column});
    return key;
  }
  void wait_for_key() override {
    ++waits;
    presents_before_wait.push_back(display_.presents);
    if (on_wait) on_wait(*this);
  }
  bool store_key(std::uint16_t key) override {
    stored.push_back(key);
    if (!takes_stored_keys) return false;
    buffer.push_back(key == 0xFFFF ? test_key_read_back : key);
    return true;
  }
  bool keys_ended() override { return ended && buffer.empty(); }

  std::deque<std::uint16_t> buffer;
  /// No key can come after those in the buffer: the terminal is gone.
  bool ended = false;
  bool takes_stored_keys = true;
  /// What the read gives for a stored FFFFh: FFFFh with the enhanced services.
  std::uint16_t test_key_read_back = 0xFFFF;
  std::function<void(FakeKeys&)> on_wait;

  std::vector<CursorAtKey> seen;
  std::vector<std::uint16_t> stored;
  std::vector<int> presents_before_wait;
  int waits = 0;

 private:
  const MemoryDisplay& display_;
};

/// A screen and a FakeKeys keyboard, started as the program starts.
struct KeyboardRun {
  explicit KeyboardRun(VideoState video = {}) : display(video) {}

  /// Installs the platform with the environment and starts it up.
  void prepare(std::vector<std::string> environment = {"101KEY=N"}) {
    platform.environment = std::move(environment);
    prepare_program(platform, main_script());
  }

  MemoryDisplay display;
  FakeKeys keys{display};
  Platform platform{display, keys, {}, {}};
};

}  // namespace bpm::test
