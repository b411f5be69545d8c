// The text print items of the main script.
#include "console/printing.hpp"
#include "input/string_values.hpp"
#include "script/services.hpp"

namespace bpm {

void push_text_constant(const TextConstant& constant) {
  push_new_string(constant.bytes, constant.length);
}

void print_text_item() {
  check_break();
  const StringView text = top_string();
  fit_item(text.length);
  write_text(text.bytes, text.length);
  pop_string();
}

}  // namespace bpm
