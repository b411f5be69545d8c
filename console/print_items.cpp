// The print items: a text and a number, each after the break check and
// fitted to the row.
#include "console/print_items.hpp"

#include <optional>

#include "console/printing.hpp"
#include "numbers/arithmetic_state.hpp"
#include "numbers/number_format.hpp"
#include "pc/break_request.hpp"
#include "pc/coprocessor.hpp"
#include "pc/program_exit.hpp"
#include "strings/string_values.hpp"

namespace bpm {

void push_text_constant(const TextConstant& constant) {
  push_new_string(constant.bytes, constant.length);
}

void print_text_item() {
  check_break();
  const StringView text = top_string();
  fit_item(text.length);
  write_text(text.bytes, text.length);
  // Popped last, because the view in text is read until the write is done.
  pop_string();
}

void print_number(single value) {
  check_break();
  // The report puts the pending error's own number in place of this one.
  if (coprocessor().pending_error != 0) raise_error(6);
  const std::optional<NumberText> text =
      on_engine(coprocessor().engine, [&]<class E>(E) { return format_number(load<E>(value), 7); });
  if (!text) raise_error(6);
  fit_item(text->length);
  write_text(reinterpret_cast<const std::uint8_t*>(text->characters.data()), text->length);
}

}  // namespace bpm
