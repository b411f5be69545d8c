// Writes the cells of the form in memory after the keys given as the one
// argument ("\r" is Enter), in the layout of the Linux console's
// /dev/vcsa: rows, columns, cursor column and row from 0, then a character
// and an attribute byte for each cell. The console test compares them with
// the console's own.
#include <cstdio>
#include <string>
#include <vector>

#include "tests/form_support/program_run.hpp"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: form_cells KEYS\n", stderr);
    return 2;
  }
  bpm::test::ProgramRun run;
  run.keys.add(argv[1]);
  run.run();
  std::vector<unsigned char> bytes = {25, 80,
                                      static_cast<unsigned char>(run.display.cursor_column - 1),
                                      static_cast<unsigned char>(run.display.cursor_row - 1)};
  for (int row = 1; row <= 25; ++row) {
    for (int column = 1; column <= 80; ++column) {
      const bpm::Cell& cell = run.display.at(row, column);
      bytes.push_back(cell.character);
      bytes.push_back(cell.attribute);
    }
  }
  return std::fwrite(bytes.data(), 1, bytes.size(), stdout) == bytes.size() ? 0 : 1;
}
