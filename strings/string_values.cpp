// The string stack and the string services of the main script.
#include "strings/string_values.hpp"

#include <algorithm>
#include <vector>

namespace bpm {

namespace {

/// One entry of the string stack.
struct Entry {
  StringHandle handle;
  /// The entry owns the string (a temporary); otherwise it is the empty
  /// string or a reference to a variable's value, which the variable owns.
  bool temporary;
};

/// The script holds at most two entries; the room is kept between runs.
std::vector<Entry> g_stack;

Entry pop_entry() {
  if (g_stack.empty()) return {0, false};
  const Entry entry = g_stack.back();
  g_stack.pop_back();
  return entry;
}

void release_entry(const Entry& entry) {
  if (entry.temporary) release_string(entry.handle);
}

}  // namespace

void push_new_string(const std::uint8_t* bytes, std::uint16_t length) {
  const StringHandle handle = make_string(bytes, length);
  g_stack.push_back({handle, handle != 0});
}

StringView top_string() {
  return view_string(g_stack.empty() ? 0 : g_stack.back().handle);
}

void pop_string() {
  release_entry(pop_entry());
}

void reset_string_storage() {
  empty_string_storage();
  g_stack.clear();
  g_stack.reserve(8);
}

StringView string_value(const StringVariable& variable) {
  return view_string(variable.descriptor);
}

void push_string_variable(const StringVariable& variable) {
  g_stack.push_back({variable.descriptor, false});
}

void assign_string(StringVariable& variable) {
  const Entry entry = pop_entry();
  const StringHandle previous = variable.descriptor;
  if (!entry.temporary && entry.handle != 0) {
    // A variable's value is copied, so that each variable owns its own string;
    // when the copy fails the variable keeps its value.
    const StringView source = view_string(entry.handle);
    variable.descriptor = make_string(source.bytes, source.length);
  } else {
    variable.descriptor = entry.handle;  // a temporary passes to the variable
  }
  release_string(previous);
}

Comparison compare_strings() {
  const Entry b = pop_entry();
  const Entry a = pop_entry();
  const StringView left = view_string(a.handle);
  const StringView right = view_string(b.handle);
  const auto [left_end, right_end] = std::ranges::mismatch(left.bytes, left.bytes + left.length,
                                                           right.bytes, right.bytes + right.length);
  Comparison result = Comparison::equal;
  if (left_end != left.bytes + left.length && right_end != right.bytes + right.length) {
    result = *left_end < *right_end ? Comparison::less : Comparison::greater;  // bytes are unsigned
  } else if (left.length != right.length) {
    result = left.length < right.length ? Comparison::less : Comparison::greater;
  }
  release_entry(b);
  release_entry(a);
  return result;
}

}  // namespace bpm
