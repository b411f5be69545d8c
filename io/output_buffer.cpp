// The output buffer's flush and the writes too large for it.
#include "io/output_buffer.hpp"

namespace bpm {

void OutputBuffer::flush() {
  if (length_ == 0) return;
  if (!failed_ && !sink_.write({bytes_.data(), length_})) failed_ = true;
  length_ = 0;
}

void OutputBuffer::make_room(std::string_view bytes) {
  flush();
  if (bytes.size() >= kLargeWrite) {
    if (!failed_ && !sink_.write(bytes)) failed_ = true;
    return;
  }
  put(bytes);
}

}  // namespace bpm
