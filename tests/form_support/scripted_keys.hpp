// A keyboard that plays back a script of key words, for the form's tests.
#pragma once

#include <cstdint>
#include <deque>
#include <string_view>
#include <vector>

#include "pc/key_source.hpp"

namespace bpm::test {

inline constexpr std::uint16_t kEnter = 0x1C0D;
inline constexpr std::uint16_t kBackspace = 0x0E08;
inline constexpr std::uint16_t kEscape = 0x011B;
inline constexpr std::uint16_t kTab = 0x0F09;
inline constexpr std::uint16_t kLeft = 0x4B00;
inline constexpr std::uint16_t kRight = 0x4D00;
inline constexpr std::uint16_t kHome = 0x4700;
inline constexpr std::uint16_t kDelete = 0x5300;
inline constexpr std::uint16_t kF1 = 0x3B00;

/// Key words for typed text: each character as its code; "\r" is Enter.
std::vector<std::uint16_t> typed(std::string_view text);

/// A keyboard that plays back a script. When the script is used up and the
/// program waits for more, it requests a break, so that a run always ends.
class ScriptedKeys final : public KeySource {
 public:
  ScriptedKeys() = default;
  explicit ScriptedKeys(const std::vector<std::uint16_t>& keys) { add(keys); }

  void add(const std::vector<std::uint16_t>& keys) {
    keys_.insert(keys_.end(), keys.begin(), keys.end());
  }
  void add(std::string_view text) { add(typed(text)); }

  bool key_waiting() override { return !keys_.empty(); }
  std::uint16_t take_key() override;
  void wait_for_key() override;
  bool store_key(std::uint16_t key) override;

  /// True when the program waited for a key after the script was used up.
  bool ran_out = false;
  /// How often the program waited for a key.
  int waits = 0;

 private:
  std::deque<std::uint16_t> keys_;
};

}  // namespace bpm::test
