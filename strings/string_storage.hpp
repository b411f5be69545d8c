// The storage of the form's string values in the program's memory, and its
// errors.
#pragma once

#include <cstdint>

namespace bpm {

/// The bytes of a string value; valid until the string is released.
struct StringView {
  const std::uint8_t* bytes;
  std::uint16_t length;
};

/// Names a stored string; 0 names the empty string, which uses no storage.
using StringHandle = std::uint16_t;

inline constexpr std::uint16_t kMaxStringLength = 32750;
inline constexpr std::uint16_t kMaxStrings = 30719;
inline constexpr std::uint32_t kStringBlockBytes = 32768;
/// The memory the string storage may use when the start-up names none.
inline constexpr std::uint32_t kDefaultStringMemory = 4 * kStringBlockBytes;

/// Stores a copy of the bytes. Raises run-time error 15 for a string that is
/// too long, 7 when no memory is left and 14 when too many strings exist.
StringHandle make_string(const std::uint8_t* bytes, std::uint16_t length);
/// Gives the string's storage back for reuse; the empty string is kept.
void release_string(StringHandle handle);
/// The bytes of a stored string.
StringView view_string(StringHandle handle);

/// Releases every string and gives every storage block back.
void empty_string_storage();

/// Sets how many bytes of memory the string storage may take its blocks
/// from: the program's memory above its own code and data.
void set_string_memory(std::uint32_t bytes);

/// How much of the string storage is in use.
struct StringStorageUse {
  /// Strings in existence now, not counting the empty string.
  std::uint16_t strings;
  /// The most strings that existed at once since the storage was emptied.
  std::uint16_t peak_strings;
  /// Storage blocks taken from the program's memory.
  std::uint16_t blocks;
};
StringStorageUse string_storage_use();

}  // namespace bpm
