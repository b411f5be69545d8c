/*
 * Copies the process's environment into strings and reads yes-or-no settings from such a list. The
 * lookup sees only the list it is given, so variables changed after the copy have no effect on it.
 */
#include "platform/environment.hpp"

extern char** environ;

namespace bpm {

namespace {

char to_upper(char letter) {
  return letter >= 'a' && letter <= 'z' ? static_cast<char>(letter - 'a' + 'A') : letter;
}

Setting setting_of_letter(char letter) {
  switch (to_upper(letter)) {
    case 'T':
    case 'Y':
      return Setting::yes;
    case 'F':
    case 'N':
      return Setting::no;
    default:
      return Setting::absent;
  }
}

}  // namespace

Setting read_setting(const std::vector<std::string>& environment, std::string_view name) {
  for (const std::string& entry : environment) {
    if (!entry.starts_with(name)) continue;
    // The name standing alone is found but has no value.
    if (entry.size() == name.size() || entry[name.size()] == '\0') return Setting::absent;
    const char separator = entry[name.size()];
    // Passes over longer names that merely begin with this one: for AB, the entry ABC=Y has C
    // here.
    if (separator != '=' && separator != ' ') continue;
    if (entry.size() == name.size() + 1) return Setting::absent;
    return setting_of_letter(entry[name.size() + 1]);
  }
  return Setting::absent;
}

std::vector<std::string> process_environment() {
  std::vector<std::string> strings;
  // The array ends with a null pointer, and environ itself can be null.
  for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry) {
    strings.emplace_back(*entry);
  }
  return strings;
}

}  // namespace bpm
