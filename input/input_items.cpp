// The input statement and its items: the prompt, the typed line, and the
// numbers and strings taken from it.
#include "input/input_items.hpp"

#include "console/printing.hpp"
#include "input/line_editor.hpp"
#include "numbers/arithmetic_state.hpp"
#include "numbers/number_reading.hpp"
#include "pc/coprocessor.hpp"
#include "strings/string_values.hpp"

namespace bpm {

namespace {

void consume(std::uint16_t count) {
  InputLineBuffer& line = input_line();
  line.position = static_cast<std::uint16_t>(line.position + count);
  line.remaining = static_cast<std::uint16_t>(line.remaining - count);
}

const std::uint8_t* here() {
  return input_line().bytes.data() + input_line().position;
}

bool next_is(std::uint8_t byte) {
  return input_line().remaining > 0 && *here() == byte;
}

/// Advances the read position over blanks (space, tab, line feed).
void skip_blanks() {
  while (input_line().remaining > 0 && is_item_blank(*here())) consume(1);
}

}  // namespace

NumberItemText start_number_item() {
  return {here(), input_line().remaining};
}

void finish_number_item(std::uint16_t consumed) {
  consume(consumed);
  skip_blanks();
  if (next_is(',')) {
    consume(1);
    skip_blanks();
  }
}

Extended input_number_item() {
  return on_engine(coprocessor().engine,
                   []<class E>(E) { return bits_of(input_number_item<E>()); });
}

void input_string_item() {
  skip_blanks();
  const std::uint16_t remaining = input_line().remaining;
  const std::uint8_t* start = here();
  std::uint16_t length = 0;
  if (next_is('"')) {
    // Up to the closing mark, or to the end of the line without one.
    ++start;
    while (length + 1 < remaining && start[length] != '"') ++length;
    consume(static_cast<std::uint16_t>(length + 1));
    if (next_is('"')) consume(1);
    skip_blanks();
  } else {
    // Up to the first comma; trailing blanks belong to the item.
    while (length < remaining && start[length] != ',') ++length;
    consume(length);
  }
  if (next_is(',')) consume(1);
  push_new_string(start, length);
}

void begin_input(const InputStatement& statement) {
  input_line() = InputLineBuffer{};
  // The prompt starts exactly at the cursor; it is not fitted like a print item.
  if (statement.prompt != nullptr) write_text(statement.prompt->bytes, statement.prompt->length);
  if ((statement.control & kInputNoQuestionMark) == 0) {
    write_char('?');
    write_char(' ');
  }
  edit_line();
  if ((statement.control & kInputNoLineEnd) == 0) end_line();
}

}  // namespace bpm
