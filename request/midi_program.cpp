// The MIDI program found beside this one and run in its place.
#include "request/midi_program.hpp"

#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

namespace bpm {

// Replaces the running process with the MIDI program from this executable's own directory, handing
// on the arguments unchanged; execv returns only on failure, so the lines after it are the error
// path.
int run_midi_program(const CommandLineRequest& request, const Streams& streams,
                     const Environment&) {
  std::array<char, 4096> self{};
  const ssize_t length = readlink("/proc/self/exe", self.data(), self.size() - 1);
  std::string path = kMidiProgram;
  if (length > 0) {
    const std::string own(self.data(), static_cast<std::size_t>(length));
    // For /usr/bin/bpmdelay rfind gives 8, so the first 9 characters, /usr/bin/, are kept.
    path = own.substr(0, own.rfind('/') + 1) + kMidiProgram;
  }
  std::vector<char*> arguments(request.argv.begin(), request.argv.end());
  arguments.push_back(nullptr);
  execv(path.c_str(), arguments.data());
  streams.err.write("bpmdelay: MIDI needs " + path + ": " + std::strerror(errno) + "\n");
  return 1;
}

}  // namespace bpm
