/*
 * Keeps string bytes in a map keyed by descriptor and passes strings between operations on a stack
 * of entries. An entry either owns its string as a temporary or borrows a variable's, and that
 * flag decides whether popping frees the bytes. Popping, viewing the top, assigning and comparing
 * all need their operands pushed first.
 */
#include "input/string_values.hpp"

#include <map>
#include <vector>

namespace bpm {

namespace {

struct Entry {
  /// The string's descriptor; 0 is the empty string.
  std::uint16_t descriptor;
  /// True when the entry owns the string (a temporary).
  bool temporary;
};

std::map<std::uint16_t, std::vector<std::uint8_t>> g_strings;
std::vector<Entry> g_stack;
std::uint16_t g_next_descriptor = 1;

std::uint16_t make_string(const std::uint8_t* bytes, std::uint16_t length) {
  if (length == 0) return 0;
  // The length check comes before a descriptor is taken, so an overlong string stores nothing.
  if (length > kMaxStringLength) raise_error(15);
  while (g_strings.contains(g_next_descriptor) || g_next_descriptor == 0) ++g_next_descriptor;
  // The counter wraps after 65535, so the search above passes over 0, which means empty, and
  // descriptors still in use.
  const std::uint16_t descriptor = g_next_descriptor++;
  g_strings[descriptor].assign(bytes, bytes + length);
  return descriptor;
}

void release(std::uint16_t descriptor) {
  if (descriptor != 0) g_strings.erase(descriptor);
}

StringView view(std::uint16_t descriptor) {
  if (descriptor == 0) return {nullptr, 0};
  const std::vector<std::uint8_t>& bytes = g_strings.at(descriptor);
  return {bytes.data(), static_cast<std::uint16_t>(bytes.size())};
}

Entry pop_entry() {
  const Entry entry = g_stack.back();
  g_stack.pop_back();
  return entry;
}

}  // namespace

void push_new_string(const std::uint8_t* bytes, std::uint16_t length) {
  g_stack.push_back({make_string(bytes, length), true});
}

StringView top_string() {
  return view(g_stack.back().descriptor);
}

void pop_string() {
  const Entry entry = pop_entry();
  if (entry.temporary) release(entry.descriptor);
}

void reset_string_storage() {
  g_strings.clear();
  g_stack.clear();
  g_next_descriptor = 1;
}

void set_string_memory(std::uint32_t /*bytes*/) {}

StringView string_value(const StringVariable& variable) {
  return view(variable.descriptor);
}

// Only the descriptor is pushed, so the variable must keep its string until the entry is popped.
void push_string_variable(const StringVariable& variable) {
  g_stack.push_back({variable.descriptor, false});
}

// A temporary hands its string over without copying; a borrowed string is copied, so two variables
// never share one descriptor.
void assign_string(StringVariable& variable) {
  const Entry entry = pop_entry();
  const std::uint16_t old = variable.descriptor;
  if (!entry.temporary && entry.descriptor != 0) {
    const StringView source = view(entry.descriptor);
    const std::vector<std::uint8_t> copy(source.bytes, source.bytes + source.length);
    variable.descriptor = make_string(copy.data(), source.length);
  } else {
    variable.descriptor = entry.descriptor;
  }
  // Released last, because assigning a variable to itself still reads the old bytes above.
  release(old);
}

Comparison compare_strings() {
  const StringView b = top_string();
  const StringView a = view(g_stack[g_stack.size() - 2].descriptor);
  const std::uint16_t common = a.length < b.length ? a.length : b.length;
  // Length decides only when the common bytes match: AB is less than ABC, but B is greater than
  // ABC.
  Comparison result = a.length < b.length   ? Comparison::less
                      : a.length > b.length ? Comparison::greater
                                            : Comparison::equal;
  for (std::uint16_t i = 0; i < common; ++i) {
    if (a.bytes[i] != b.bytes[i]) {
      result = a.bytes[i] < b.bytes[i] ? Comparison::less : Comparison::greater;
      break;
    }
  }
  pop_string();
  pop_string();
  return result;
}

}  // namespace bpm
