// The keys' encoding from the locale's variables.
#include "terminal/key_encoding.hpp"

#include "io/environment.hpp"

namespace bpm {

// Settles a UTF-8 locale first and looks at the chosen locale's name only after that, so
// `ascii_locale` can change the answer for C and POSIX alone.
InputEncoding key_encoding(const std::vector<std::string>& environment,
                           AsciiLocaleKeys ascii_locale) {
  const char* lc_all = environment_value(environment, "LC_ALL");
  const char* lc_ctype = environment_value(environment, "LC_CTYPE");
  const char* lang = environment_value(environment, "LANG");
  if (locale_is_utf8(lc_all, lc_ctype, lang)) return InputEncoding::utf8;
  const std::string locale = chosen_locale(lc_all, lc_ctype, lang);
  // The match is exact and in lower case: a name still spelled "C" here would fall through to
  // latin1 even when the caller asks for utf8.
  if (ascii_locale == AsciiLocaleKeys::utf8 && (locale == "c" || locale == "posix")) {
    return InputEncoding::utf8;
  }
  return InputEncoding::latin1;
}

}  // namespace bpm
