#include "platform/environment.hpp"

extern char** environ;

namespace bpm {

std::vector<std::string> process_environment() {
  std::vector<std::string> strings;
  for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry) {
    strings.emplace_back(*entry);
  }
  return strings;
}

}  // namespace bpm
