// The reading of a port given on the command line, against a made-up list
// of the sequencer's ports, and the name of the program's own client.
#include "midi/port_choice.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace bpm {
namespace {

// Checks how choose_port turns a text from the command line into an address or a refusal, and how
// own_client_name picks a free name. The listings made by this helper take the place of the
// sequencer's own, so the expected addresses and messages follow from the entries of kPorts and
// their order. The two flags are easy to swap: the first says that the port takes MIDI, which
// send_to needs, the second that it gives MIDI, which hear_from needs. Every listing has the same
// port name, as the cases choose by numbers or by client name.
PortListing port(int client, int number, std::string client_name, bool takes, bool gives) {
  return {{client, number}, std::move(client_name), "port", takes, gives};
}

// Several names share a beginning: "Virtual" fits clients 20 and 21, and "bpmdelay" is both the
// whole name of 128 and the beginning of 129's. The cases below rest on these overlaps.
const std::vector<PortListing> kPorts = {
    port(14, 0, "Midi Through", true, true),
    port(20, 0, "Virtual Raw MIDI 1-0", true, true),
    port(21, 0, "Virtual Raw MIDI 1-1", true, true),
    // Its first port only gives MIDI, its second only takes it.
    port(24, 0, "UM-ONE", false, true),
    port(24, 1, "UM-ONE", true, false),
    port(128, 0, "bpmdelay", true, false),
    port(129, 0, "bpmdelay-2", true, false),
};

// Ends the refusal of a text that has the form client:port in decimal digits but a number above
// its limit.
constexpr char kNumbers[] =
    "clients are numbered 0 to 191 and their ports 0 to 253 (bpmdelay --list-ports lists them)";
// Ends the refusal of a text that starts like a number, after a space or not, but is no decimal
// client:port. ":0" and "+14:0" do not count as such and get the plain refusal of an unknown name.
constexpr char kForm[] =
    "(a port is client:port in decimal numbers, or a client's name; bpmdelay --list-ports lists "
    "them)";

TEST(PortChoice, TakesDecimalNumbersWithinTheLimitsOrAClientsName) {
  struct Case {
    std::string text;
    PortUse use;
    PortAddress address;
    bool by_beginning;
  };
  // Leading zeros do not make a number octal: "014:00" is 14:0, not 12:0.
  const Case cases[] = {
      {"14:0", PortUse::send_to, {14, 0}, false},
      // Whether a port is there is the sequencer's to say.
      {"99:3", PortUse::send_to, {99, 3}, false},
      {"191:253", PortUse::hear_from, {191, 253}, false},
      {"014:00", PortUse::send_to, {14, 0}, false},
      {"Midi Through", PortUse::send_to, {14, 0}, false},
      {"Midi", PortUse::hear_from, {14, 0}, true},
      // The client's first port that can be used so.
      {"UM-ONE", PortUse::send_to, {24, 1}, false},
      {"UM", PortUse::hear_from, {24, 0}, true},
      // A whole name before the beginning of another.
      {"bpmdelay", PortUse::send_to, {128, 0}, false},
      {"bpmdelay-", PortUse::send_to, {129, 0}, true},
      {"Virtual Raw MIDI 1-1", PortUse::send_to, {21, 0}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const PortChoice choice = choose_port(c.text, kPorts, c.use, {}, true);
    // Ends the test on a refusal, since the next line dereferences the optional.
    ASSERT_TRUE(choice.address) << choice.refusal;
    EXPECT_EQ(*choice.address, c.address);
    EXPECT_EQ(choice.by_beginning, c.by_beginning);
  }
}

TEST(PortChoice, RefusesWhatIsNoPortWithItsReason) {
  // The large numbers catch a reading that wraps: 4294967310 is 2^32 + 14 and would become client
  // 14 in 32 bits, 4294967296 would become port 0, and the twenty nines do not fit 64 bits either.
  // 192 and 254 are the first numbers past the limits. "midi" shows that case matters, and the
  // escape character must come back as the visible text \x1b.
  const std::pair<std::string, std::string> cases[] = {
      {"384:0", std::string("no MIDI port '384:0': ") + kNumbers},
      {"192:0", std::string("no MIDI port '192:0': ") + kNumbers},
      {"14:254", std::string("no MIDI port '14:254': ") + kNumbers},
      {"4294967310:0", std::string("no MIDI port '4294967310:0': ") + kNumbers},
      {"14:4294967296", std::string("no MIDI port '14:4294967296': ") + kNumbers},
      {"99999999999999999999:0", std::string("no MIDI port '99999999999999999999:0': ") + kNumbers},
      {"0x0e:0", std::string("no MIDI port '0x0e:0' ") + kForm},
      {"14.0", std::string("no MIDI port '14.0' ") + kForm},
      {" 14:0", std::string("no MIDI port ' 14:0' ") + kForm},
      {"14:", std::string("no MIDI port '14:' ") + kForm},
      {":0", std::string("no MIDI port ':0' (bpmdelay --list-ports lists them)")},
      {"14:0:0", std::string("no MIDI port '14:0:0' ") + kForm},
      {"128:0x", std::string("no MIDI port '128:0x' ") + kForm},
      {"+14:0", std::string("no MIDI port '+14:0' (bpmdelay --list-ports lists them)")},
      {"0:0", "the MIDI port 0:0 is the ALSA sequencer's own System port, which carries no music"},
      {"0:1", "the MIDI port 0:1 is the ALSA sequencer's own System port, which carries no music"},
      {"", "no MIDI port '' (bpmdelay --list-ports lists them)"},
      {"midi", "no MIDI port 'midi' (bpmdelay --list-ports lists them)"},
      {"Midi Through Port-0",
       "no MIDI port 'Midi Through Port-0' (bpmdelay --list-ports lists them)"},
      {"Virtual",
       "MIDI port 'Virtual' could be 20:0 (Virtual Raw MIDI 1-0) or 21:0 (Virtual Raw "
       "MIDI 1-1): give more of the name, or its client:port"},
      {"Midi\x1b[2J", "no MIDI port 'Midi\\x1b[2J' (bpmdelay --list-ports lists them)"},
  };
  for (const auto& [text, refusal] : cases) {
    SCOPED_TRACE(text);
    const PortChoice choice = choose_port(text, kPorts, PortUse::send_to, {}, true);
    EXPECT_FALSE(choice.address);
    EXPECT_EQ(choice.refusal, refusal);
  }
  // The first port of UM-ONE gives MIDI, and so does Midi Through's; of
  // the bpmdelay clients none does.
  const PortChoice none = choose_port("bpmdelay-2", kPorts, PortUse::hear_from, {}, true);
  EXPECT_EQ(none.refusal,
            "the MIDI client 'bpmdelay-2' (129) has no port that gives MIDI (bpmdelay "
            "--list-ports lists them)");
}

TEST(PortChoice, ListsAtMostFourClientsThatABeginningCouldName) {
  std::vector<PortListing> ports;
  // Six clients, 20 to 25, fit "Pad": the message names the first four in list order and counts
  // the other 6 - 4 = 2.
  for (int client = 20; client < 26; ++client) {
    ports.push_back(port(client, 0, "Pad " + std::to_string(client), true, true));
  }
  const PortChoice choice = choose_port("Pad", ports, PortUse::send_to, {}, true);
  EXPECT_EQ(choice.refusal,
            "MIDI port 'Pad' could be 20:0 (Pad 20), 21:0 (Pad 21), 22:0 (Pad 22), 23:0 (Pad 23) "
            "and 2 more: give more of the name, or its client:port");
}

TEST(OwnClientName, IsBpmdelayOrTheFirstNumberedNameNoOtherClientHas) {
  using Names = std::vector<std::string>;
  EXPECT_EQ(own_client_name(Names{"System", "Midi Through"}), "bpmdelay");
  EXPECT_EQ(own_client_name(Names{"bpmdelay"}), "bpmdelay-2");
  // The order of the names does not matter, and numbering starts at 2: with the bare name, -2 and
  // -3 taken, -4 is the first free one.
  EXPECT_EQ(own_client_name(Names{"bpmdelay-2", "bpmdelay", "bpmdelay-3"}), "bpmdelay-4");
  // The bare name wins whenever it is free, even if a numbered one is taken.
  EXPECT_EQ(own_client_name(Names{"bpmdelay-2"}), "bpmdelay");
}

}  // namespace
}  // namespace bpm
