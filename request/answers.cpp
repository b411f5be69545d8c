// Help, version and a usage error: the answers that need no tempo.
#include "request/answers.hpp"

#include <string>
#include <string_view>

#include "request/help_text.hpp"

namespace bpm {

namespace {

constexpr std::string_view kVersion = BPMDELAY_VERSION;

/// 0 when the text reached standard output; a failed write is no success.
int written(const Streams& streams, std::string_view text) {
  if (streams.out.write(text)) return 0;
  streams.err.write("bpmdelay: cannot write to standard output\n");
  return 1;
}

}  // namespace

int run_help(const CommandLineRequest& request, const Streams& streams, const Environment&) {
  return written(streams, request.brief_help ? brief_help_text() : help_text());
}

int run_version(const CommandLineRequest&, const Streams& streams, const Environment&) {
  return written(streams, "bpmdelay " + std::string(kVersion) + "\n");
}

int run_usage_error(const CommandLineRequest& request, const Streams& streams, const Environment&) {
  // Every usage error ends with the one hint, on its line.
  streams.err.write("bpmdelay: " + request.error + " " + std::string(kUsageHint) + "\n");
  return 2;
}

}  // namespace bpm
