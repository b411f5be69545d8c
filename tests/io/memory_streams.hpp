// Byte streams in memory for the tests: input given out in pieces, output
// kept with the size of each write.
#pragma once

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "io/byte_streams.hpp"

namespace bpm::test {

/// Input from a string, given out in pieces of at most `piece` bytes; an
/// error number ends it when set.
class MemorySource final : public ByteSource {
 public:
  explicit MemorySource(std::string text, std::size_t piece = 1 << 20)
      : text_(std::move(text)), piece_(piece) {}

  ReadResult read(std::span<std::uint8_t> bytes) override {
    ++reads;
    if (at_ == text_.size() && error != 0) return {0, error};
    const std::size_t count = std::min({bytes.size(), piece_, text_.size() - at_});
    std::copy_n(text_.begin() + static_cast<std::ptrdiff_t>(at_), count, bytes.begin());
    at_ += count;
    return {count, 0};
  }
  bool ready() override { return at_ < text_.size() || !waits_at_end; }

  /// The errno that the read after the text gives; 0 for the end.
  int error = 0;
  /// Whether the end of the text counts as waiting for more.
  bool waits_at_end = false;
  int reads = 0;

 private:
  std::string text_;
  std::size_t piece_;
  std::size_t at_ = 0;
};

/// Output into a string, noting the size of each write; it can be made to
/// fail.
class MemorySink final : public ByteSink {
 public:
  bool write(std::string_view bytes) override {
    ++writes;
    sizes.push_back(bytes.size());
    if (broken) return false;
    text += bytes;
    return true;
  }

  std::string text;
  int writes = 0;
  std::vector<std::size_t> sizes;
  bool broken = false;
};

}  // namespace bpm::test
