// The end of the program, whichever way it comes, caught in one place.
#include "lifecycle/program_end.hpp"

#include "console/screen.hpp"
#include "input/keyboard.hpp"
#include "lifecycle/error_report.hpp"
#include "pc/platform.hpp"
#include "pc/program_exit.hpp"

namespace bpm {

void program_end() {
  throw ProgramEnd{kExitNormal};
}

std::optional<int> run_to_program_end(const std::function<void()>& part) {
  int status = kExitNormal;
  try {
    part();
    // The program has not ended here, so the end sequence below is skipped.
    return std::nullopt;
  } catch (const ProgramEnd& end) {
    status = end.exit_status;
  } catch (const BreakRequest&) {
    flush_keys();
  } catch (const RunTimeError& error) {
    write_error_report(error.number);
    status = kExitFailure;
  }
  video_restore();
  platform().display.present();
  return status;
}

}  // namespace bpm
