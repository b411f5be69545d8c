// Output gathered into large writes, stopped by the first write that fails.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "io/byte_streams.hpp"

namespace bpm {

/// Output gathered into large writes. It goes out when 64 KiB are waiting,
/// or when flushed; the first write that fails stops all later ones.
class OutputBuffer {
 public:
  explicit OutputBuffer(ByteSink& sink) : sink_(sink) {}
  OutputBuffer(const OutputBuffer&) = delete;
  OutputBuffer& operator=(const OutputBuffer&) = delete;

  void put(std::string_view bytes) {
    if (bytes.size() > kCapacity - length_) {
      make_room(bytes);
      return;
    }
    bytes.copy(bytes_.data() + length_, bytes.size());
    length_ += bytes.size();
    if (length_ >= kLargeWrite) flush();
  }
  void put(char c) { put(std::string_view(&c, 1)); }

  /// Room for `size` bytes (at most 64 KiB) to be written in place and then
  /// committed: the bytes go out with the rest.
  char* room(std::size_t size) {
    if (size > kCapacity - length_) flush();
    return bytes_.data() + length_;
  }
  void commit(std::size_t size) {
    length_ += size;
    if (length_ >= kLargeWrite) flush();
  }

  /// Writes what is waiting.
  void flush();
  /// True when anything waits to be written.
  bool waiting() const { return length_ > 0; }
  /// True once a write failed; nothing is written after that.
  bool failed() const { return failed_; }

  /// What makes one large write.
  static constexpr std::size_t kLargeWrite = 64 * 1024;

 private:
  static constexpr std::size_t kCapacity = 2 * kLargeWrite;
  /// Writes what waits and then the bytes, which do not fit behind it.
  void make_room(std::string_view bytes);

  ByteSink& sink_;
  std::array<char, kCapacity> bytes_;
  std::size_t length_ = 0;
  bool failed_ = false;
};

}  // namespace bpm
