// How the terminal encodes the keys it sends beyond ASCII, as the locale of
// the environment says: the one rule that the form and the tap mode read
// their keys by.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace bpm {

/// How the terminal encodes characters outside ASCII.
enum class InputEncoding : std::uint8_t {
  utf8,
  /// One byte per character, read as ISO 8859-1 (a locale that is not UTF-8).
  latin1,
};

/// How a front end reads the keys beyond ASCII in the C or POSIX locale,
/// whose character set is ASCII alone and gives those bytes no meaning.
enum class AsciiLocaleKeys : std::uint8_t {
  /// As UTF-8, which the terminal most likely sends: each character is one
  /// key (the tap mode, where each is one tap).
  utf8,
  /// As in any other locale that is not UTF-8, one byte a character (the
  /// form, whose screen shows plain ASCII stand-ins there too).
  latin1,
};

/// How the terminal encodes the keys it sends beyond ASCII under the locale
/// that LC_ALL, LC_CTYPE and LANG of the environment choose (the first that
/// is set and not empty decides): UTF-8 in a UTF-8 locale, one byte a
/// character in any other, and in the C or POSIX locale as `ascii_locale`
/// says.
InputEncoding key_encoding(const std::vector<std::string>& environment,
                           AsciiLocaleKeys ascii_locale);

}  // namespace bpm
