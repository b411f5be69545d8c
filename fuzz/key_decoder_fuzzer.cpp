// Any bytes as terminal input: the decoder never fails, decides every byte
// once the wait for more runs out, and gives the same keystrokes and finds
// the same cursor position report however the bytes were split between reads.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "fuzz/fuzz_common.hpp"
#include "terminal/key_decoder.hpp"

namespace {

std::vector<bpm::Key> decoded(bpm::KeyDecoder& decoder, std::span<const std::uint8_t> bytes,
                              std::size_t read_size) {
  std::vector<bpm::Key> keys;
  for (std::size_t at = 0; at < bytes.size(); at += read_size) {
    const std::vector<bpm::Key> more =
        decoder.feed(bytes.subspan(at, std::min(read_size, bytes.size() - at)));
    keys.insert(keys.end(), more.begin(), more.end());
  }
  const std::vector<bpm::Key> rest = decoder.stop_waiting();
  keys.insert(keys.end(), rest.begin(), rest.end());
  if (decoder.waiting_for_more()) bpm::fuzz::finding("bytes still held after the wait ran out");
  return keys;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace bpm;
  if (size < 1) return 0;
  // The first byte chooses the encoding, how many bytes one read brings and
  // whether a cursor position report is awaited.
  const InputEncoding encoding = (data[0] & 1) != 0 ? InputEncoding::latin1 : InputEncoding::utf8;
  const std::size_t read_size = 1 + (data[0] >> 1) % 16;
  const bool report_awaited = (data[0] & 0x20) != 0;
  const std::span<const std::uint8_t> bytes(data + 1, size - 1);

  KeyDecoder whole(encoding), split(encoding);
  if (report_awaited) {
    whole.expect_cursor_report();
    split.expect_cursor_report();
  }
  const std::vector<Key> at_once = decoded(whole, bytes, bytes.size() + 1);
  const std::vector<Key> in_reads = decoded(split, bytes, read_size);
  if (at_once != in_reads) fuzz::finding("the keystrokes depend on how the bytes were split");
  if (whole.cursor_report() != split.cursor_report()) {
    fuzz::finding("the cursor report depends on how the bytes were split");
  }
  if (at_once.size() > bytes.size()) fuzz::finding("more keystrokes than bytes");
  return 0;
}
