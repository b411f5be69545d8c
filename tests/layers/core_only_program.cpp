// A program that works out tempos with the core alone: the musical
// arithmetic, the number model and the process's streams, nothing of any front end.
//
//     core_only_program FORMAT [TEMPO...]
//
// writes the result of each tempo, or each line of standard input when there is none,
// with every note value, its rate and the reverb presets, in the format
// named (text, csv or json), as `bpmdelay --notes=all --reverb --hz` does.
#include <unistd.h>

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "delays/calculator.hpp"
#include "delays/result_options.hpp"
#include "delays/result_writers.hpp"
#include "delays/tempo_message.hpp"
#include "delays/tempo_result.hpp"
#include "io/byte_streams.hpp"
#include "io/environment.hpp"
#include "io/output_buffer.hpp"
#include "numbers/engine_choice.hpp"

namespace {

using namespace bpm;

/// Every line of standard input, a CR before its LF left out.
std::vector<std::string> input_lines() {
  DescriptorSource in(STDIN_FILENO);
  std::string text;
  std::vector<std::uint8_t> buffer(64 * 1024);
  for (;;) {
    const ReadResult read = in.read(buffer);
    if (read.count == 0) break;
    text.append(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(read.count));
  }
  std::vector<std::string> lines;
  std::string_view rest = text;
  while (!rest.empty()) {
    const std::size_t end = std::min(rest.find('\n'), rest.size());
    std::string_view line = rest.substr(0, end);
    if (line.ends_with('\r')) line.remove_suffix(1);
    lines.emplace_back(line);
    rest.remove_prefix(std::min(end + 1, rest.size()));
  }
  return lines;
}

/// Writes the results of the tempos; those of standard input have their line numbers
/// counted from 1, arguments none.
int write_results(const Calculator& calculator, const ResultOptions& options,
                  const std::vector<std::string>& tempos, bool lines) {
  DescriptorSink out(STDOUT_FILENO);
  DescriptorSink err(STDERR_FILENO);
  OutputBuffer results(out);
  ResultWriter writer(options, results);
  writer.start();
  TempoResult result;
  std::string message;
  int status = 0;
  std::size_t line = 0;
  for (const std::string& tempo : tempos) {
    const TempoReading reading = tempo_too_long(tempo, true)
                                     ? TempoReading{TempoReading::Verdict::too_long, {}, {}}
                                     : calculator.calculate(tempo, result);
    line += lines ? 1 : 0;
    if (reading.accepted()) {
      writer.write(result);
      continue;
    }
    results.flush();
    set_tempo_message(message, tempo, reading, line, true);
    err.write(message);
    status = 1;
  }
  results.flush();
  return results.failed() ? 1 : status;
}

}  // namespace

int main(int argc, char** argv) {
  const std::span<char*> words(argv, static_cast<std::size_t>(argc));
  if (words.size() < 2) return 2;
  ResultOptions options;
  options.notes = all_notes();
  options.hz = true;
  options.reverb = true;
  const std::string_view format = words[1];
  if (format == "csv") {
    options.format = OutputFormat::csv;
  } else if (format == "json") {
    options.format = OutputFormat::json;
  } else if (format != "text") {
    return 2;
  }
  const std::vector<std::string> tempos =
      words.size() > 2 ? std::vector<std::string>(words.begin() + 2, words.end()) : input_lines();

  const std::unique_ptr<Calculator> calculator =
      make_calculator(engine_of(process_environment()), options);
  return write_results(*calculator, options, tempos, words.size() == 2);
}
