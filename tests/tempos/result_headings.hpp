// The headings of the results in a text output, for the tests that compare
// which tempos were answered.
#pragma once

#include <string>
#include <vector>

namespace bpm::test {

/// The tempo of each heading line of the text results, "60" for "60 BPM".
inline std::vector<std::string> headings(const std::string& text) {
  std::vector<std::string> tempos;
  const std::string end = " BPM";
  for (std::size_t start = 0; start < text.size(); start = text.find('\n', start) + 1) {
    const std::string line = text.substr(start, text.find('\n', start) - start);
    if (line.ends_with(end)) tempos.push_back(line.substr(0, line.size() - end.size()));
  }
  return tempos;
}

}  // namespace bpm::test
