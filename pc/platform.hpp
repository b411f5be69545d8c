// The emulated PC that the form runs on: its display, keyboard,
// environment, machine description and start-up message.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "pc/cell_display.hpp"
#include "pc/key_source.hpp"

namespace bpm {

/// The machine as the start-up checks see it.
struct MachineDescription {
  std::uint8_t dos_major = 7;
  std::uint8_t dos_minor = 0;
  /// 1: 8086 class, 2: 80286, 3: 80386 or later.
  std::uint8_t processor_class = 3;
  /// Whether an arithmetic coprocessor is present.
  bool coprocessor = true;
  /// The largest memory block the program can have, in 16-byte paragraphs,
  /// counted from the start of the program's block.
  std::uint32_t memory_paragraphs = 0xA000;
};

/// Everything the program uses of the machine it runs on.
struct Platform {
  CellDisplay& display;
  KeySource& keys;
  /// The environment strings in their own order, each "NAME=value" or as given.
  std::vector<std::string> environment;
  MachineDescription machine;
  /// Writes a start-up refusal to standard output, as given (no line end added).
  std::function<void(std::string_view)> write_message = [](std::string_view) {};
};

/// The platform of the running program, installed at start-up.
Platform& platform();
void install_platform(Platform& platform);

}  // namespace bpm
