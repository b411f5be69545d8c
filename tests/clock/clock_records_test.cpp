// The follower's records: the command line's answer, and in CSV and JSON
// whether the clock plays.
#include "clock/clock_records.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "delays/calculator.hpp"
#include "tests/io/memory_streams.hpp"

namespace bpm {
namespace {

/// The records of 120 BPM, playing, and 93.7, stopped.
std::string records(ResultOptions options) {
  test::MemorySink out;
  ClockRecords writer(options, out);
  // The start comes first because in CSV it writes the header, which then stands once above the
  // rows of both tempos.
  EXPECT_TRUE(writer.start());
  // Both tempos share this one result, so the first must be written before the second calculation
  // replaces it.
  TempoResult answer;
  // The calculator and the writer get the same options, so that the notes, rates, meter and swing
  // to be written are the ones calculated.
  const std::unique_ptr<Calculator> calculator = make_calculator(kPreferredEngine, options);
  EXPECT_TRUE(calculator->calculate("120", answer).accepted());
  EXPECT_TRUE(writer.write(answer, true));
  EXPECT_TRUE(calculator->calculate("93.7", answer).accepted());
  EXPECT_TRUE(writer.write(answer, false));
  return out.text;
}

// All but the format and hz keep their defaults, which give the five straight notes from 1/4 to
// 1/64.
std::string records(OutputFormat format, bool hz = false) {
  ResultOptions options;
  options.format = format;
  options.hz = hz;
  return records(options);
}

TEST(ClockRecords, CsvAndJsonSayWhetherTheClockPlays) {
  // A quarter note lasts 60000 / tempo ms: 500 at 120 BPM and 640.3, written 640, at 93.7. At 120
  // the 1/32 note is 62.5 ms and is written as 62.
  EXPECT_EQ(records(OutputFormat::csv),
            "tempo,note,kind,ms,clock\n"
            "120,1/4,straight,500,playing\n120,1/8,straight,250,playing\n"
            "120,1/16,straight,125,playing\n120,1/32,straight,62,playing\n"
            "120,1/64,straight,31,playing\n"
            "93.7,1/4,straight,640,stopped\n93.7,1/8,straight,320,stopped\n"
            "93.7,1/16,straight,160,stopped\n93.7,1/32,straight,80,stopped\n"
            "93.7,1/64,straight,40,stopped\n");
  const std::string json = records(OutputFormat::json);
  // Each JSON record is an object on a line of its own, so the text up to the first newline is the
  // whole record of 120 BPM.
  EXPECT_EQ(json.substr(0, json.find('\n')),
            "{\"tempo\":120,\"notes\":[{\"note\":\"1/4\",\"kind\":\"straight\",\"ms\":500},"
            "{\"note\":\"1/8\",\"kind\":\"straight\",\"ms\":250},"
            "{\"note\":\"1/16\",\"kind\":\"straight\",\"ms\":125},"
            "{\"note\":\"1/32\",\"kind\":\"straight\",\"ms\":62},"
            "{\"note\":\"1/64\",\"kind\":\"straight\",\"ms\":31}],\"clock\":\"playing\"}");
  EXPECT_TRUE(json.ends_with(",\"clock\":\"stopped\"}\n")) << json;
  // The header with hz is 28 characters long, its newline included; the clock column stays last
  // when hz is added.
  EXPECT_EQ(records(OutputFormat::csv, true).substr(0, 28), "tempo,note,kind,ms,hz,clock\n");
}

TEST(ClockRecords, TheStateEndsTheRowsAndObjectsOfSamplesBarsAndSwingToo) {
  ResultOptions options;
  options.format = OutputFormat::csv;
  // Only the first default note, 1/4, is kept, so the bar row follows directly after a single note
  // row.
  options.notes = {options.notes[0]};
  options.sample_rates = {48000};
  options.meter = Meter{3, 4};
  // At 120 BPM a swing of 60 splits the 500 ms quarter into 300 and 200 ms; the short part is 200
  // * 48 = 9600 samples. A 3/4 bar is 3 * 500 = 1500 ms, or 72000 samples.
  options.swing = 60;
  const std::string csv = records(options);
  EXPECT_TRUE(
      csv.starts_with("tempo,note,kind,ms,samples_48000,clock\n"
                      "120,1/4,straight,500,24000,playing\n"
                      "120,3/4,1 bar,1500,72000,playing\n"))
      << csv;
  // The newlines at both ends make the search match a whole row, wherever it stands among the
  // swing rows.
  EXPECT_NE(csv.find("\n120,1/8,swing short,200,9600,playing\n"), std::string::npos) << csv;
  EXPECT_TRUE(csv.ends_with(",stopped\n")) << csv;
  options.format = OutputFormat::json;
  const std::string json = records(options);
  EXPECT_NE(json.find("\"bars\":[{\"meter\":\"3/4\",\"bars\":1,\"ms\":1500,"), std::string::npos)
      << json;
  // The last swing entry is that of the 1/16 notes: 40 % of 250 ms is 100 ms, or 4800 samples. The
  // state follows once the list is closed, as a member of the outer object.
  EXPECT_NE(json.find("\"short_samples\":{\"48000\":4800}}],\"clock\":\"playing\"}\n"),
            std::string::npos)
      << json;
}

TEST(ClockRecords, TextIsTheAnswerAlone) {
  // The state passed to the writer leaves no trace here, and a blank line stands between the two
  // answers but not after the last.
  EXPECT_EQ(records(OutputFormat::text),
            "120 BPM\n 500 ms delay time per 1/4 note\n 250 ms delay time per 1/8 note\n"
            " 125 ms delay time per 1/16 note\n 62 ms delay time per 1/32 note\n"
            " 31 ms delay time per 1/64 note\n\n"
            "93.7 BPM\n 640 ms delay time per 1/4 note\n 320 ms delay time per 1/8 note\n"
            " 160 ms delay time per 1/16 note\n 80 ms delay time per 1/32 note\n"
            " 40 ms delay time per 1/64 note\n");
}

TEST(ClockRecords, AFailedWriteIsSaid) {
  ResultOptions options;
  // CSV is the format whose start has something to write, the header, so the broken sink is met
  // before any record.
  options.format = OutputFormat::csv;
  test::MemorySink out;
  out.broken = true;
  ClockRecords writer(options, out);
  EXPECT_FALSE(writer.start());
}

}  // namespace
}  // namespace bpm
