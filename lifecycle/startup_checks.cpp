// The start-up checks in their order, and the memory left for strings.
#include "lifecycle/startup_checks.hpp"

#include <algorithm>
#include <limits>

namespace bpm {

namespace {

// What the checks look at, bundled so that they all share one signature. It holds references, so
// it must not outlive the arguments of first_failed_check.
struct CheckedFacts {
  const MachineDescription& machine;
  bool coprocessor_used;
  const BuildRequirements& build;
};

struct StartupCheck {
  StartupRefusal refusal;
  // True refuses the machine, so a new check must test for the fault and not for the requirement
  // being met.
  bool (*fails)(const CheckedFacts&);
};

bool dos_too_old(const CheckedFacts& f) {
  return f.machine.dos_major < 2;
}
bool memory_too_small(const CheckedFacts& f) {
  // A machine with exactly the needed paragraphs passes, and memory_beyond_program then gives 0.
  return f.machine.memory_paragraphs < f.build.memory_need;
}
bool coprocessor_missing(const CheckedFacts& f) {
  // Goes by the decision already made, so a coprocessor that is present but forbidden by `87`
  // counts as missing.
  return f.build.requires_coprocessor && !f.coprocessor_used;
}
bool processor_below_80386(const CheckedFacts& f) {
  return f.build.requires_80386 && f.machine.processor_class < 3;
}
bool processor_below_80286(const CheckedFacts& f) {
  return f.build.requires_80286 && f.machine.processor_class < 2;
}

// In the order they are made; the first failure stops. The 80386 test comes
// before the 80286 test, so a program requiring both refuses an 80286 with
// "No 80386+".
constexpr StartupCheck kStartupChecks[] = {
    {{0x100, "No DOS 2.0+"}, dos_too_old},         {{0x102, "Program too big"}, memory_too_small},
    {{0x101, "No 8087"}, coprocessor_missing},     {{0x104, "No 80386+"}, processor_below_80386},
    {{0x103, "No 80286+"}, processor_below_80286},
};

}  // namespace

std::optional<StartupRefusal> first_failed_check(const MachineDescription& machine,
                                                 bool coprocessor_used,
                                                 const BuildRequirements& build) {
  const CheckedFacts facts{machine, coprocessor_used, build};
  for (const StartupCheck& check : kStartupChecks) {
    if (check.fails(facts)) return check.refusal;
  }
  return std::nullopt;
}

std::uint32_t memory_beyond_program(const MachineDescription& machine,
                                    const BuildRequirements& build) {
  // Also keeps the unsigned subtraction below from wrapping round.
  if (machine.memory_paragraphs <= build.memory_need) return 0;
  // Widened before the multiplication: 0x10000000 spare paragraphs of 16 bytes make 2^32 bytes,
  // one more than the result can hold, and are cut to 4,294,967,295.
  const std::uint64_t bytes = std::uint64_t{machine.memory_paragraphs - build.memory_need} * 16;
  return static_cast<std::uint32_t>(
      std::min<std::uint64_t>(bytes, std::numeric_limits<std::uint32_t>::max()));
}

}  // namespace bpm
