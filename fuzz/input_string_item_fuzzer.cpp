// Any bytes as a typed line, taken apart into string items until nothing is
// left: no item reaches outside the line and the read position stays on it.
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_common.hpp"
#include "input/line_editor.hpp"
#include "input/string_values.hpp"
#include "lifecycle/program_end.hpp"
#include "script/services.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace bpm;
  test::ProgramRun& run = fuzz::program();
  InputLine& line = input_line();
  const auto length = static_cast<std::uint16_t>(std::min<std::size_t>(size, kMaxLineLength));
  line.bytes.fill(0);
  std::copy(data, data + length, line.bytes.begin());
  line.length = length;
  line.position = 0;
  line.remaining = length;
  try {
    // Every item takes at least one byte or ends the line, so this many
    // calls always reach its end.
    for (int item = 0; item <= kMaxLineLength && line.remaining > 0; ++item) {
      const std::uint16_t before = line.remaining;
      input_string_item();
      const StringView value = top_string();
      if (value.length > length) fuzz::finding("an item longer than the line");
      pop_string();
      if (line.position > line.length || line.position + line.remaining != line.length) {
        fuzz::finding("the read position left the line");
      }
      if (line.remaining >= before) fuzz::finding("an item that consumed nothing");
    }
  } catch (const ProgramEnd&) {
    run.prepare();  // a string storage error ends the program: start afresh
  }
  return 0;
}
