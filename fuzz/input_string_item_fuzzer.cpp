// Any bytes as a typed line, taken apart into string items until nothing is
// left: no item reaches outside the line and the read position stays on it.
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_common.hpp"
#include "input/input_items.hpp"
#include "input/line_editor.hpp"
#include "lifecycle/program_end.hpp"
#include "strings/string_values.hpp"
#include "tests/form_support/program_run.hpp"

namespace {

/// The form's start-up state, made once for the whole run.
bpm::test::ProgramRun& program() {
  static bpm::test::ProgramRun* run = [] {
    auto* r = new bpm::test::ProgramRun;
    r->prepare();
    return r;
  }();
  return *run;
}

/// Takes the typed line apart into string items until nothing is left,
/// checking each step.
void take_items_apart() {
  using namespace bpm;
  const InputLineBuffer& line = input_line();
  // Every item takes at least one byte or ends the line, so this many calls
  // always reach its end.
  for (int item = 0; item <= kMaxLineLength && line.remaining > 0; ++item) {
    const std::uint16_t before = line.remaining;
    input_string_item();
    const StringView value = top_string();
    if (value.length > line.length) fuzz::finding("an item longer than the line");
    pop_string();
    if (line.position > line.length || line.position + line.remaining != line.length) {
      fuzz::finding("the read position left the line");
    }
    if (line.remaining >= before) fuzz::finding("an item that consumed nothing");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace bpm;
  test::ProgramRun& run = program();
  fill_input_line({reinterpret_cast<const char*>(data), size});
  // A string storage error ends the program: start afresh.
  if (run_to_program_end(take_items_apart)) run.prepare();
  return 0;
}
