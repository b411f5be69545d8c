// The string storage: blocks taken from the program's memory, strings in
// their free areas, the handles and their reuse.
#include "strings/string_storage.hpp"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <optional>
#include <vector>

#include "pc/program_exit.hpp"

namespace bpm {

namespace {

constexpr std::uint8_t kStringTooLong = 15;
constexpr std::uint8_t kTooManyStrings = 14;
constexpr std::uint8_t kOutOfMemory = 7;

/// A run of unused bytes inside a block.
struct FreeArea {
  std::uint16_t offset;
  std::uint16_t size;
};

/// One block of string storage taken from the program's memory. An empty
/// `bytes` marks a block that was given back.
struct Block {
  std::unique_ptr<std::uint8_t[]> bytes;
  /// The unused areas in offset order; no two of them touch.
  std::vector<FreeArea> free;
  std::uint16_t strings = 0;
};

/// Where a stored string lives. A slot of length 0 is unused and links to
/// the next unused slot.
struct Slot {
  std::uint16_t block = 0;
  std::uint16_t offset = 0;
  std::uint16_t length = 0;
  StringHandle next_unused = 0;
};

struct Place {
  std::uint16_t block;
  std::uint16_t offset;
};

std::vector<Block> g_blocks;
/// Slot 0 stands for the empty string and is never used.
std::vector<Slot> g_slots(1);
StringHandle g_first_unused = 0;
std::uint16_t g_strings = 0;
std::uint16_t g_peak_strings = 0;
std::uint32_t g_memory = kDefaultStringMemory;
std::uint32_t g_taken = 0;

constexpr std::uint8_t kNoBytes[1] = {0};

bool holds_storage(const Block& block) {
  return block.bytes != nullptr;
}

std::optional<Place> carve(std::uint16_t length) {
  for (std::size_t b = 0; b < g_blocks.size(); ++b) {
    std::vector<FreeArea>& free = g_blocks[b].free;
    const auto area =
        std::ranges::find_if(free, [&](const FreeArea& a) { return a.size >= length; });
    if (area == free.end()) continue;
    const Place place{static_cast<std::uint16_t>(b), area->offset};
    area->offset = static_cast<std::uint16_t>(area->offset + length);
    area->size = static_cast<std::uint16_t>(area->size - length);
    if (area->size == 0) free.erase(area);
    return place;
  }
  return std::nullopt;
}

/// Takes one more block from the program's memory; false when none is left.
bool take_block() {
  if (g_taken + kStringBlockBytes > g_memory) return false;
  auto unused = std::ranges::find_if(g_blocks, [](const Block& b) { return !holds_storage(b); });
  if (unused == g_blocks.end()) {
    g_blocks.emplace_back();
    unused = g_blocks.end() - 1;
  }
  try {
    unused->bytes = std::make_unique_for_overwrite<std::uint8_t[]>(kStringBlockBytes);
  } catch (const std::bad_alloc&) {
    return false;
  }
  unused->free.assign({FreeArea{0, static_cast<std::uint16_t>(kStringBlockBytes)}});
  g_taken += kStringBlockBytes;
  return true;
}

void give_back(Block& block) {
  block.bytes.reset();
  block.free.clear();
  g_taken -= kStringBlockBytes;
}

/// Returns the area to its block's free areas, merged with the neighbours it touches.
void free_area(Block& block, FreeArea area) {
  std::vector<FreeArea>& free = block.free;
  auto next = std::ranges::lower_bound(free, area.offset, {}, &FreeArea::offset);
  if (next != free.end() && area.offset + area.size == next->offset) {
    area.size = static_cast<std::uint16_t>(area.size + next->size);
    next = free.erase(next);
  }
  if (next != free.begin()) {
    FreeArea& previous = *(next - 1);
    if (previous.offset + previous.size == area.offset) {
      previous.size = static_cast<std::uint16_t>(previous.size + area.size);
      return;
    }
  }
  free.insert(next, area);
}

/// A block left without strings is kept for the next string, but only one:
/// any other empty block goes back to the program's memory.
void keep_one_empty_block(Block& emptied) {
  for (const Block& block : g_blocks) {
    if (&block != &emptied && holds_storage(block) && block.strings == 0) {
      give_back(emptied);
      return;
    }
  }
}

StringHandle register_string(Place place, std::uint16_t length) {
  StringHandle handle = g_first_unused;
  if (handle != 0) {
    g_first_unused = g_slots[handle].next_unused;
  } else {
    handle = static_cast<StringHandle>(g_slots.size());
    g_slots.emplace_back();
  }
  g_slots[handle] = Slot{place.block, place.offset, length, 0};
  ++g_blocks[place.block].strings;
  ++g_strings;
  g_peak_strings = std::max(g_peak_strings, g_strings);
  return handle;
}

}  // namespace

StringHandle make_string(const std::uint8_t* bytes, std::uint16_t length) {
  if (length == 0) return 0;
  if (length > kMaxStringLength) raise_error(kStringTooLong);
  std::optional<Place> place = carve(length);
  if (!place && take_block()) place = carve(length);
  if (!place) raise_error(kOutOfMemory);
  if (g_strings >= kMaxStrings) {
    free_area(g_blocks[place->block], FreeArea{place->offset, length});
    raise_error(kTooManyStrings);
  }
  std::memcpy(g_blocks[place->block].bytes.get() + place->offset, bytes, length);
  return register_string(*place, length);
}

void release_string(StringHandle handle) {
  if (handle == 0 || handle >= g_slots.size() || g_slots[handle].length == 0) return;
  Slot& slot = g_slots[handle];
  Block& block = g_blocks[slot.block];
  free_area(block, FreeArea{slot.offset, slot.length});
  if (--block.strings == 0) keep_one_empty_block(block);
  slot = Slot{0, 0, 0, g_first_unused};
  g_first_unused = handle;
  --g_strings;
}

StringView view_string(StringHandle handle) {
  if (handle == 0 || handle >= g_slots.size() || g_slots[handle].length == 0) {
    return {kNoBytes, 0};
  }
  const Slot& slot = g_slots[handle];
  return {g_blocks[slot.block].bytes.get() + slot.offset, slot.length};
}

void empty_string_storage() {
  g_blocks.clear();
  g_slots.resize(1);
  g_first_unused = 0;
  g_strings = 0;
  g_peak_strings = 0;
  g_taken = 0;
}

void set_string_memory(std::uint32_t bytes) {
  g_memory = bytes;
}

StringStorageUse string_storage_use() {
  return {g_strings, g_peak_strings, static_cast<std::uint16_t>(g_taken / kStringBlockBytes)};
}

}  // namespace bpm
