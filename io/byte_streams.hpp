// Bytes coming in and going out: the interfaces of the process's standard
// streams, their descriptors, and those in memory of the tests.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace bpm {

/// What one read gave: bytes, the end of the input (0 bytes, no error) or
/// an error.
struct ReadResult {
  std::size_t count = 0;
  /// The errno of a failed read; 0 otherwise.
  int error = 0;
};

/// Bytes coming in, as standard input gives them to the command line.
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  /// Reads at most bytes.size() bytes, waiting for at least one; gets over
  /// interruptions and waits out a source that is not ready yet.
  virtual ReadResult read(std::span<std::uint8_t> bytes) = 0;
  /// True when a read would not have to wait.
  virtual bool ready() = 0;
};

/// Bytes going out, as standard output and standard error take them.
class ByteSink {
 public:
  virtual ~ByteSink() = default;
  /// Writes all of the bytes; false when they could not all be written.
  virtual bool write(std::string_view bytes) = 0;
};

/// A file descriptor as a source: EINTR is retried, EAGAIN waited out with
/// poll, any other error reported.
class DescriptorSource final : public ByteSource {
 public:
  explicit DescriptorSource(int fd) : fd_(fd) {}
  ReadResult read(std::span<std::uint8_t> bytes) override;
  bool ready() override;

 private:
  int fd_;
};

class RoomWait;

/// A file descriptor as a sink; with a `wait`, each wait for room while it
/// takes no bytes is that writer's own (see write_all).
class DescriptorSink final : public ByteSink {
 public:
  explicit DescriptorSink(int fd, RoomWait* wait = nullptr) : fd_(fd), wait_(wait) {}
  bool write(std::string_view bytes) override;

 private:
  int fd_;
  RoomWait* wait_;
};

/// Bytes kept in a string, for text made first and written or shown later.
class TextSink final : public ByteSink {
 public:
  bool write(std::string_view bytes) override {
    text += bytes;
    return true;
  }
  std::string text;
};

/// Whether two descriptors write to the same file, pipe or terminal, so
/// that what each writes must go out in the order it was made.
bool same_file(int fd, int other_fd);

}  // namespace bpm
