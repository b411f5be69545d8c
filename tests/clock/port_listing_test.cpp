// The ports as --list-ports writes them, for a person and for a script.
#include "clock/port_listing.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace bpm {
namespace {

// Each entry holds the address as client and port number, the client's name, the port's name, and
// whether it can be sent to and followed.
const std::vector<PortListing> kPorts = {
    {{14, 0}, "Midi Through", "Midi Through Port-0", true, true},
    {{20, 0}, "UM-ONE", "UM-ONE MIDI 1", true, false},
    // Other programs' names, with a comma, a quote and a control character.
    {{128, 1}, "Pad, \"Mk2\"", "Out\x1b[2J", false, true},
};

TEST(PortListing, TextHasALineAPortCsvAndJsonARecord) {
  // The address is padded to eight columns so that the names line up. The escape byte comes out as
  // the four visible characters \x1b, so a port's name cannot act on the terminal; the comma and
  // quotes stay as they are.
  EXPECT_EQ(port_listing(kPorts, OutputFormat::text, true),
            "14:0    Midi Through: Midi Through Port-0 (send, follow)\n"
            "20:0    UM-ONE: UM-ONE MIDI 1 (send)\n"
            "128:1   Pad, \"Mk2\": Out\\x1b[2J (follow)\n");
  // Only the field with a comma and quotes is quoted, its inner quotes doubled.
  EXPECT_EQ(port_listing(kPorts, OutputFormat::csv, true),
            "port,client,port_name,send,follow\n"
            "14:0,Midi Through,Midi Through Port-0,true,true\n"
            "20:0,UM-ONE,UM-ONE MIDI 1,true,false\n"
            "128:1,\"Pad, \"\"Mk2\"\"\",Out\\x1b[2J,false,true\n");
  // The backslash of the written-out \x1b is itself escaped, so a JSON parser gives back the same
  // four characters that the text and CSV show.
  EXPECT_EQ(port_listing(kPorts, OutputFormat::json, true),
            "{\"port\":\"14:0\",\"client\":\"Midi Through\",\"port_name\":\"Midi Through "
            "Port-0\",\"send\":true,\"follow\":true}\n"
            "{\"port\":\"20:0\",\"client\":\"UM-ONE\",\"port_name\":\"UM-ONE MIDI "
            "1\",\"send\":true,\"follow\":false}\n"
            "{\"port\":\"128:1\",\"client\":\"Pad, \\\"Mk2\\\"\",\"port_name\":\"Out\\\\x1b[2J\","
            "\"send\":false,\"follow\":true}\n");
  // Without ports CSV still has its header, while JSON, with one object a port, is empty.
  EXPECT_EQ(port_listing({}, OutputFormat::csv, true), "port,client,port_name,send,follow\n");
  EXPECT_EQ(port_listing({}, OutputFormat::json, true), "");
}

}  // namespace
}  // namespace bpm
