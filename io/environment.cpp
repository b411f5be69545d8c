// The environment's strings read: a setting's value, a variable's value, the
// locale's character set.
#include "io/environment.hpp"

#include <algorithm>
#include <cctype>

// Looks names up in "NAME=value" strings, taken either from a copied list or straight from the
// process's environ array. Settings are reduced to yes, no or absent by their first letter, while
// variable lookups hand back pointers into the strings themselves, without a copy. The locale
// check builds on those lookups: it picks one locale name, lowers its case and compares the
// character set in it.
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
    // A longer name with the same beginning is passed over: for "101KEY", the entry "101KEYS=Y"
    // has 'S' at index 6, so the search goes on.
    if (separator != '=' && separator != ' ') continue;
    if (entry.size() == name.size() + 1) return Setting::absent;
    return setting_of_letter(entry[name.size() + 1]);
  }
  return Setting::absent;
}

std::vector<std::string> process_environment() {
  std::vector<std::string> strings;
  for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry) {
    strings.emplace_back(*entry);
  }
  return strings;
}

namespace {

/// The value that the environment string sets for the name, or null.
const char* value_set(std::string_view entry, std::string_view name, const char* text) {
  if (entry.size() > name.size() && entry.starts_with(name) && entry[name.size()] == '=') {
    // The result points into text, which must be the start of the same string as entry; it dangles
    // once that string is changed or destroyed.
    return text + name.size() + 1;
  }
  return nullptr;
}

}  // namespace

// The caller must keep the vector alive and unchanged while it uses the result. A variable set to
// nothing gives a pointer to an empty text, not null.
const char* environment_value(const std::vector<std::string>& environment, std::string_view name) {
  for (const std::string& entry : environment) {
    if (const char* value = value_set(entry, name, entry.c_str())) return value;
  }
  return nullptr;
}

const char* process_environment_value(std::string_view name) {
  // The array ends with a null pointer, and environ itself can be null, for example after
  // clearenv.
  for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry) {
    if (const char* value = value_set(*entry, name, *entry)) return value;
  }
  return nullptr;
}

std::string chosen_locale(const char* lc_all, const char* lc_ctype, const char* lang) {
  const char* chosen = "C";
  for (const char* candidate : {lc_all, lc_ctype, lang}) {
    // An empty variable counts as unset, so the next one is tried.
    if (candidate != nullptr && *candidate != '\0') {
      chosen = candidate;
      break;
    }
  }
  std::string name(chosen);
  // The unsigned char parameter matters: std::tolower is undefined for negative values other than
  // EOF, which bytes above 127 could give.
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return name;
}

bool locale_is_utf8(const char* lc_all, const char* lc_ctype, const char* lang) {
  const std::string locale = chosen_locale(lc_all, lc_ctype, lang);
  // The character set follows the dot and ends at a modifier: "en_GB.UTF-8@euro".
  const std::size_t dot = locale.find('.');
  if (dot == std::string::npos) return false;
  const std::string_view codeset = std::string_view(locale).substr(dot + 1);
  // Without an '@', find gives npos and substr keeps the whole rest. "en_gb.utf-8@euro" leaves
  // "utf-8@euro" after the dot, then "utf-8".
  const std::string_view charset = codeset.substr(0, codeset.find('@'));
  return charset == "utf-8" || charset == "utf8";
}

bool utf8_locale(const std::vector<std::string>& environment) {
  return locale_is_utf8(environment_value(environment, "LC_ALL"),
                        environment_value(environment, "LC_CTYPE"),
                        environment_value(environment, "LANG"));
}

}  // namespace bpm
