// The scripted keyboard: the script played back, a break when it runs out.
#include "tests/form_support/scripted_keys.hpp"

#include "pc/break_request.hpp"

namespace bpm::test {

std::vector<std::uint16_t> typed(std::string_view text) {
  std::vector<std::uint16_t> keys;
  for (const char c : text) {
    keys.push_back(c == '\r' ? kEnter : static_cast<std::uint16_t>(static_cast<unsigned char>(c)));
  }
  return keys;
}

std::uint16_t ScriptedKeys::take_key() {
  const std::uint16_t key = keys_.front();
  keys_.pop_front();
  return key;
}

void ScriptedKeys::wait_for_key() {
  ++waits;
  if (keys_.empty()) {
    ran_out = true;
    request_break();
  }
}

bool ScriptedKeys::store_key(std::uint16_t key) {
  keys_.push_back(key);
  return true;
}

}  // namespace bpm::test
