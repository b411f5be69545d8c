// The program: it reads the request once and runs its mode from one table.
// Built twice: as bpmdelay, and with BPMDELAY_WITH_CLOCK as bpmdelay-midi,
// which has the clock's modes and links the ALSA sequencer's library;
// bpmdelay runs that one in its place for them, so that its other runs
// start without loading the library.
#include <unistd.h>

#include <cstddef>
#include <span>

#include "form/form_mode.hpp"
#include "io/byte_streams.hpp"
#include "io/environment.hpp"
#include "request/answers.hpp"
#include "request/mode.hpp"
#include "tap/tap_session.hpp"
#include "tempos/line_mode.hpp"
#include "tempos/tempo_mode.hpp"
#ifdef BPMDELAY_WITH_CLOCK
#include "clock/clock_modes.hpp"
#else
#include "request/midi_program.hpp"
#endif

namespace {

using bpm::CommandLineRequest;
using Mode = CommandLineRequest::Mode;

// The MIDI program's gating: its own clock modes here, the MIDI program in
// this one's place for them in the program without the sequencer.
#ifdef BPMDELAY_WITH_CLOCK
constexpr bpm::ModeRun kTapFrom = bpm::run_tap_from;
constexpr bpm::ModeRun kSendClock = bpm::run_send_clock;
constexpr bpm::ModeRun kFollowClock = bpm::run_follow_clock;
constexpr bpm::ModeRun kListPorts = bpm::run_list_ports;
#else
constexpr bpm::ModeRun kTapFrom = bpm::run_midi_program;
constexpr bpm::ModeRun kSendClock = bpm::run_midi_program;
constexpr bpm::ModeRun kFollowClock = bpm::run_midi_program;
constexpr bpm::ModeRun kListPorts = bpm::run_midi_program;
#endif

struct ModeEntry {
  Mode mode;
  bpm::ModeRun run;
};

/// Every mode and what runs it.
// clang-format off
constexpr ModeEntry kModes[] = {
    {Mode::form,         bpm::run_form},
    {Mode::tempos,       bpm::run_tempos},
    {Mode::line_mode,    bpm::run_line_mode},
    {Mode::tap,          bpm::run_tap_mode},
    {Mode::tap_from,     kTapFrom},
    {Mode::send_clock,   kSendClock},
    {Mode::follow_clock, kFollowClock},
    {Mode::list_ports,   kListPorts},
    {Mode::help,         bpm::run_help},
    {Mode::version,      bpm::run_version},
    {Mode::usage_error,  bpm::run_usage_error},
};
// clang-format on

constexpr bool every_mode_in_its_place() {
  for (std::size_t i = 0; i < std::size(kModes); ++i) {
    if (static_cast<std::size_t>(kModes[i].mode) != i) return false;
  }
  return std::size(kModes) == static_cast<std::size_t>(Mode::usage_error) + 1;
}
static_assert(every_mode_in_its_place(), "one entry for each mode, in the order of the modes");

}  // namespace

int main(int argc, char** argv) {
  bpm::DescriptorSource in(STDIN_FILENO);
  bpm::DescriptorSink out(STDOUT_FILENO);
  bpm::DescriptorSink err(STDERR_FILENO);
  const bpm::Streams streams{in, out, err, isatty(STDIN_FILENO) == 1,
                             bpm::same_file(STDOUT_FILENO, STDERR_FILENO)};
  const bpm::Environment environment = bpm::process_environment();
  const std::span<char* const> arguments(argv, static_cast<std::size_t>(argc > 0 ? argc : 0));
  const CommandLineRequest request =
      bpm::read_request(arguments, streams.in_is_terminal, isatty(STDOUT_FILENO) == 1, environment);
  return kModes[static_cast<std::size_t>(request.mode)].run(request, streams, environment);
}
