// A program that only prints numbers: it links against the numbers library
// and what lies below it, and nothing else.
#include <cstdio>
#include <optional>

#include "numbers/arithmetic.hpp"
#include "numbers/arithmetic_state.hpp"
#include "numbers/number_format.hpp"

int main() {
  const std::optional<bpm::NumberText> text = bpm::on_engine(
      bpm::kPreferredEngine, []<class E>(E) { return bpm::format_number(bpm::load<E>(62.5f), 7); });
  if (!text) return 1;
  std::fwrite(text->characters.data(), 1, text->length, stdout);
  std::fputc('\n', stdout);
  return 0;
}
