#include "lifecycle/settings.hpp"

namespace bpm {

Setting read_setting(const std::vector<std::string>& environment, std::string_view name) {
  for (const std::string& entry : environment) {
    if (!entry.starts_with(name)) continue;
    if (entry.size() == name.size()) return Setting::absent;  // the name stands alone
    const char separator = entry[name.size()];
    if (separator != '=' && separator != ' ') continue;
    if (entry.size() == name.size() + 1) return Setting::absent;
    char letter = entry[name.size() + 1];
    if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
    if (letter == 'T' || letter == 'Y') return Setting::yes;
    if (letter == 'F' || letter == 'N') return Setting::no;
    return Setting::absent;
  }
  return Setting::absent;
}

}  // namespace bpm
