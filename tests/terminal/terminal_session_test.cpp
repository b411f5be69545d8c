// The terminal session on a pseudo-terminal, and the wait for a byte on pipes.
#include "terminal/terminal_session.hpp"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace bpm {
namespace {

using std::chrono::steady_clock;

/// A pseudo-terminal: the program's side and the side a terminal would be.
class PseudoTerminal {
 public:
  // The order is fixed: the program's side can be opened only after grantpt and unlockpt. O_NOCTTY
  // keeps the pseudo-terminal from becoming the test process's controlling terminal. The checks
  // are EXPECTs because an ASSERT returns from its function, which a constructor does not allow.
  PseudoTerminal() {
    master_ = posix_openpt(O_RDWR | O_NOCTTY);
    EXPECT_GE(master_, 0);
    EXPECT_EQ(grantpt(master_), 0);
    EXPECT_EQ(unlockpt(master_), 0);
    slave_ = open(ptsname(master_), O_RDWR | O_NOCTTY);
    EXPECT_GE(slave_, 0);
  }
  ~PseudoTerminal() {
    close(slave_);
    close(master_);
  }
  int program_side() const { return slave_; }
  termios settings() const {
    termios now{};
    tcgetattr(slave_, &now);
    return now;
  }
  /// What the program wrote, as far as it is there.
  std::string written() const {
    std::string text;
    char buffer[256];
    pollfd ready{master_, POLLIN, 0};
    // Output counts as finished once nothing has come for 100 ms, so even an empty result takes
    // that long.
    while (poll(&ready, 1, 100) > 0 && (ready.revents & POLLIN) != 0) {
      const ssize_t count = read(master_, buffer, sizeof buffer);
      if (count <= 0) break;
      text.append(buffer, static_cast<std::size_t>(count));
    }
    return text;
  }

 private:
  int master_ = -1;
  int slave_ = -1;
};

TEST(TerminalSession, TakesTheRawSettingsAndHandsTheTerminalBackAsFound) {
  struct Case {
    const char* name;
    bool signal_keys;
    bool drawn;
    // What the terminal's side must receive over the whole session, its end included.
    std::string left_behind;
  };
  const Case cases[] = {
      {"the form: signal keys are bytes, nothing drawn", false, false, ""},
      {"the tap mode: signal keys stay signals, a block drawn", true, true, "<gone>"},
  };
  for (const Case& c : cases) {
    PseudoTerminal terminal;
    const termios found = terminal.settings();
    // The terminal has to start in line mode, or the check for raw settings below would pass
    // without the session having changed anything.
    ASSERT_NE(found.c_lflag & ICANON, 0u) << c.name;
    {
      TerminalUse use;
      use.signal_keys = c.signal_keys;
      // A marker that is easy to find in the output. Both cases set it, so only note_drawn()
      // decides whether it is written.
      use.leave = "<gone>";
      // Lives in a block of its own, so that its destructor has handed the terminal back before
      // the settings are read again below.
      TerminalSession session(terminal.program_side(), terminal.program_side(), found, use);
      EXPECT_EQ(session.raw_error(), 0) << c.name;
      const termios raw = terminal.settings();
      EXPECT_EQ(raw.c_lflag & (ICANON | ECHO), 0u) << c.name;
      EXPECT_EQ((raw.c_lflag & ISIG) != 0, c.signal_keys) << c.name;
      session.note_drawn(c.drawn);
    }
    const termios after = terminal.settings();
    EXPECT_EQ(after.c_lflag, found.c_lflag) << c.name;
    EXPECT_EQ(after.c_iflag, found.c_iflag) << c.name;
    EXPECT_EQ(terminal.written(), c.left_behind) << c.name;
    // This state is asked for without a session, so it must be cleared again before the next case
    // starts.
    EXPECT_FALSE(screen_drawn()) << c.name;
  }
}

class Pipe {
 public:
  Pipe() { EXPECT_EQ(pipe(fds_), 0); }
  ~Pipe() {
    // The write end may be closed already, as in the hang-up case. close_write_end() sets it to
    // -1, so a second call does nothing.
    close_write_end();
    close(fds_[0]);
  }
  int read_end() const { return fds_[0]; }
  void put(char byte) const { ASSERT_EQ(write(fds_[1], &byte, 1), 1); }
  void write_text(std::string_view text) const {
    // Nothing reads while this writes, so the text has to fit into the pipe's buffer, or the write
    // would block the test.
    ASSERT_EQ(write(fds_[1], text.data(), text.size()), static_cast<ssize_t>(text.size()));
  }
  void close_write_end() {
    if (fds_[1] >= 0) close(fds_[1]);
    fds_[1] = -1;
  }

 private:
  int fds_[2] = {-1, -1};
};

TEST(WaitForByte, TellsWhatEndedTheWait) {
  const auto soon = [] { return steady_clock::now() + std::chrono::milliseconds(20); };
  {
    Pipe input, wake;
    input.put('1');
    // There is no deadline, so the byte has to be in the pipe before the call, or the test would
    // hang.
    const ByteWait wait = wait_for_byte(input.read_end(), wake.read_end(), std::nullopt);
    EXPECT_TRUE(wait.readable);
    EXPECT_FALSE(wait.hung_up);
  }
  {
    Pipe input, wake;
    input.close_write_end();
    const ByteWait wait = wait_for_byte(input.read_end(), wake.read_end(), std::nullopt);
    EXPECT_FALSE(wait.readable);
    EXPECT_TRUE(wait.hung_up);
  }
  {
    // A signal handler's wake ends a wait without a deadline.
    Pipe input, wake;
    wake.put('!');
    const ByteWait wait = wait_for_byte(input.read_end(), wake.read_end(), std::nullopt);
    // The wake is told by all three flags being false, just as a passed deadline is below.
    EXPECT_FALSE(wait.readable || wait.hung_up || wait.failed);
  }
  {
    // The deadline ends it, never short of the deadline.
    Pipe input, wake;
    const steady_clock::time_point deadline = soon();
    const ByteWait wait = wait_for_byte(input.read_end(), wake.read_end(), deadline);
    EXPECT_FALSE(wait.readable || wait.hung_up || wait.failed);
    EXPECT_GE(steady_clock::now(), deadline);
  }
}

TEST(QueuedInput, TheBytesQueuedBeforeTheProgramAreReadWithoutWaiting) {
  Pipe input;
  // The write end is still open, so a plain blocking read would hang on this empty pipe.
  EXPECT_EQ(read_queued_input(input.read_end()), std::vector<std::uint8_t>{});
  input.write_text("120\n");
  EXPECT_EQ(read_queued_input(input.read_end()), (std::vector<std::uint8_t>{'1', '2', '0', '\n'}));
  // No more than a terminal's input queue holds; the rest waits its turn.
  input.write_text(std::string(5000, 'x'));
  EXPECT_EQ(read_queued_input(input.read_end()).size(), 4096u);
  // The 904 bytes left over from the first call are still in the pipe, not lost.
  EXPECT_EQ(read_queued_input(input.read_end()).size(), 5000u - 4096u);
}

}  // namespace
}  // namespace bpm
