// The back end on a pseudo-terminal: the test holds the terminal's other
// side, types into it and reads what the back end writes.
#include "platform/terminal/terminal_backend.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "console/font.h"
#include "platform/terminal/terminal_keys.h"

namespace norvek {
namespace {

using namespace std::chrono_literals;

std::string extended(int scanCode) {
  return {'\0', static_cast<char>(scanCode)};
}

class Pty {
 public:
  explicit Pty(int columns = 80, int rows = 30) {
    winsize size{};
    size.ws_col = static_cast<unsigned short>(columns);
    size.ws_row = static_cast<unsigned short>(rows);
    if (openpty(&master_, &slave_, nullptr, nullptr, &size) != 0) std::abort();
    tcgetattr(slave_, &original_);
  }
  ~Pty() {
    stopReading();
    if (master_ >= 0) close(master_);
    close(slave_);
  }

  int slave() const { return slave_; }
  const termios& original() const { return original_; }
  termios mode() const {
    termios mode{};
    tcgetattr(slave_, &mode);
    return mode;
  }

  void type(std::string_view bytes) const {
    ASSERT_EQ(::write(master_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  void resize(int columns, int rows) const {
    winsize size{};
    size.ws_col = static_cast<unsigned short>(columns);
    size.ws_row = static_cast<unsigned short>(rows);
    ioctl(master_, TIOCSWINSZ, &size);
  }
  void hangUp() {
    stopReading();
    close(master_);
    master_ = -1;
  }

  // What the back end wrote, taken in by a thread of its own so that a
  // large frame never blocks the writer.
  void startReading() {
    reading_ = true;
    reader_ = std::thread([this] {
      while (reading_) {
        pollfd fd{master_, POLLIN, 0};
        if (::poll(&fd, 1, 10) <= 0) continue;
        char buffer[4096];
        const ssize_t n = ::read(master_, buffer, sizeof buffer);
        if (n <= 0) continue;
        const std::lock_guard lock(mutex_);
        output_.append(buffer, static_cast<std::size_t>(n));
      }
    });
  }
  void stopReading() {
    reading_ = false;
    if (reader_.joinable()) reader_.join();
  }
  // Waits until the output holds `text` (after `from`); its position or npos.
  std::size_t waitFor(std::string_view text, std::size_t from = 0) {
    for (int i = 0; i < 200; ++i) {
      {
        const std::lock_guard lock(mutex_);
        const std::size_t at = output_.find(text, from);
        if (at != std::string::npos) return at;
      }
      std::this_thread::sleep_for(5ms);
    }
    return std::string::npos;
  }
  std::string output() {
    const std::lock_guard lock(mutex_);
    return output_;
  }

 private:
  int master_ = -1;
  int slave_ = -1;
  termios original_{};
  std::thread reader_;
  std::atomic<bool> reading_{false};
  std::mutex mutex_;
  std::string output_;
};

bool sameMode(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
         a.c_lflag == b.c_lflag && a.c_cc[VMIN] == b.c_cc[VMIN];
}

std::unique_ptr<Page> pageWithText(std::string_view text) {
  auto page = std::make_unique<Page>();
  for (std::size_t i = 0; i < text.size(); ++i) {
    const Glyph& glyph = fontGlyphs()[static_cast<std::uint8_t>(text[i])];
    for (int y = 0; y < kCellHeight; ++y) {
      for (int x = 0; x < kCellWidth; ++x) {
        if ((glyph[y] >> (7 - x)) & 1) page->at(static_cast<int>(i) * kCellWidth + x, y) = 7;
      }
    }
  }
  return page;
}

class TerminalBackendTest : public testing::Test {
 protected:
  void SetUp() override { pty_.startReading(); }
  Pty pty_;
};

TEST_F(TerminalBackendTest, TakesTheTerminalOverAndGivesItBack) {
  {
    TerminalBackend backend(pty_.slave(), pty_.slave(), ColourDepth::TrueColour);
    const termios raw = pty_.mode();
    EXPECT_EQ(raw.c_lflag & (ECHO | ICANON | ISIG | IEXTEN), 0u);
    EXPECT_EQ(raw.c_iflag & (IXON | ICRNL), 0u);
    EXPECT_NE(pty_.waitFor("\x1b[?1049h"), std::string::npos);
    EXPECT_NE(pty_.output().find("\x1b[?25l"), std::string::npos);
    backend.restore();
    EXPECT_TRUE(sameMode(pty_.mode(), pty_.original()));
    EXPECT_NE(pty_.waitFor("\x1b[?1049l"), std::string::npos);
    EXPECT_NE(pty_.output().find("\x1b[?25h"), std::string::npos);
  }
  // The destructor after restore() writes nothing more.
  std::this_thread::sleep_for(20ms);
  const std::string output = pty_.output();
  EXPECT_EQ(output.find("\x1b[?1049l"), output.rfind("\x1b[?1049l"));
}

TEST_F(TerminalBackendTest, RestoreTerminalNowWorksWithoutTheBackend) {
  TerminalBackend backend(pty_.slave(), pty_.slave(), ColourDepth::TrueColour);
  restoreTerminalNow();  // as from a signal handler
  EXPECT_TRUE(sameMode(pty_.mode(), pty_.original()));
  EXPECT_NE(pty_.waitFor("\x1b[?1049l"), std::string::npos);
  restoreTerminalNow();
  backend.restore();
  EXPECT_TRUE(sameMode(pty_.mode(), pty_.original()));
}

TEST_F(TerminalBackendTest, OneTerminalAtATimeAndOnlyATerminal) {
  {
    TerminalBackend backend(pty_.slave(), pty_.slave(), ColourDepth::TrueColour);
    Pty other;
    EXPECT_THROW(TerminalBackend(other.slave(), other.slave(), ColourDepth::TrueColour),
                 TerminalError);
  }
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  EXPECT_THROW(TerminalBackend(fds[0], pty_.slave(), ColourDepth::TrueColour), TerminalError);
  EXPECT_THROW(TerminalBackend(pty_.slave(), fds[1], ColourDepth::TrueColour), TerminalError);
  close(fds[0]);
  close(fds[1]);
  // Refused attempts leave the terminal alone and free for the next one.
  EXPECT_TRUE(sameMode(pty_.mode(), pty_.original()));
  EXPECT_NO_THROW(TerminalBackend(pty_.slave(), pty_.slave(), ColourDepth::TrueColour));
}

TEST_F(TerminalBackendTest, KeysArriveAsPcKeys) {
  TerminalBackend backend(pty_.slave(), pty_.slave(), ColourDepth::TrueColour);
  EXPECT_EQ(backend.pollKey(), "");
  pty_.type("5\x1b[18~\x7f");
  EXPECT_EQ(backend.waitKey(), "5");
  EXPECT_EQ(backend.waitKey(), extended(65));
  EXPECT_EQ(backend.pollKey(), "\b");
  EXPECT_EQ(backend.pollKey(), "");
  // Typed ahead: pollKey finds it without waitKey.
  pty_.type("\x03");
  std::this_thread::sleep_for(20ms);
  EXPECT_EQ(backend.pollKey(), "\x03");
}

TEST_F(TerminalBackendTest, ALoneEscIsEscAfterTheWait) {
  TerminalBackend backend(pty_.slave(), pty_.slave(), ColourDepth::TrueColour);
  pty_.type("\x1b");
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(backend.waitKey(), "\x1b");
  EXPECT_GE(std::chrono::steady_clock::now() - start, kEscapeWait - 5ms);
  // A sequence split over two writes inside the wait is still one key.
  pty_.type("\x1b[");
  std::this_thread::sleep_for(10ms);
  pty_.type("D");
  EXPECT_EQ(backend.waitKey(), extended(75));
}

// A hang-up ends the input; what was taken in before still counts, here an
// Esc that was waiting for the rest of a sequence.
TEST_F(TerminalBackendTest, TheEndOfInputEndsTheWait) {
  TerminalBackend backend(pty_.slave(), pty_.slave(), ColourDepth::TrueColour);
  pty_.type("\x1b");
  std::this_thread::sleep_for(10ms);
  EXPECT_EQ(backend.pollKey(), "");  // taken in, not yet due
  pty_.hangUp();
  EXPECT_EQ(backend.waitKey(), "\x1b");
  EXPECT_THROW(backend.waitKey(), InputEnded);
  EXPECT_EQ(backend.pollKey(), "");
}

TEST_F(TerminalBackendTest, ShowWritesThePageAndThenOnlyChanges) {
  TerminalBackend backend(pty_.slave(), pty_.slave(), ColourDepth::TrueColour);
  backend.show(*pageWithText("Hello"), Palette{});
  ASSERT_NE(pty_.waitFor("\x1b[2J"), std::string::npos);
  ASSERT_NE(pty_.waitFor("Hello"), std::string::npos);
  backend.show(*pageWithText("Hello"), Palette{});
  backend.show(*pageWithText("Jello"), Palette{});
  const std::size_t change = pty_.waitFor("\x1b[1;1H");
  ASSERT_NE(change, std::string::npos);
  std::this_thread::sleep_for(20ms);
  const std::string output = pty_.output();
  EXPECT_EQ(output.find("\x1b[2J"), output.rfind("\x1b[2J"));
  EXPECT_EQ(output.substr(output.size() - 1), "J");
  backend.bell();
  EXPECT_NE(pty_.waitFor("\a", change), std::string::npos);
}

TEST_F(TerminalBackendTest, ASmallTerminalShowsTheNoteUntilItIsLargeEnough) {
  pty_.resize(60, 20);
  TerminalBackend backend(pty_.slave(), pty_.slave(), ColourDepth::TrueColour);
  backend.show(*pageWithText("Hello"), Palette{});
  EXPECT_NE(pty_.waitFor("Norvek needs a terminal of at least 80\u00D730; this one is 60\u00D720."),
            std::string::npos);
  EXPECT_EQ(pty_.output().find("Hello"), std::string::npos);
  pty_.type("x");  // typed at the note: thrown away
  std::this_thread::sleep_for(20ms);
  EXPECT_EQ(backend.pollKey(), "");

  const std::size_t before = pty_.output().size();
  pty_.resize(100, 40);
  raise(SIGWINCH);  // the pty is not this process's terminal: no signal of its own
  pty_.type("y");
  EXPECT_EQ(backend.waitKey(), "y");
  // Redrawn in full, in the middle of the larger terminal.
  EXPECT_NE(pty_.waitFor("\x1b[2J", before), std::string::npos);
  EXPECT_NE(pty_.waitFor("\x1b[6;11H", before), std::string::npos);
  EXPECT_NE(pty_.waitFor("Hello", before), std::string::npos);
}

// A child process that runs `before`, takes the terminal and runs `end`;
// its wait status.
template <typename Before, typename End>
int statusOfChild(const Pty& pty, Before before, End end) {
  const pid_t child = fork();
  if (child < 0) return -1;
  if (child == 0) {
    const rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    before();
    TerminalBackend backend(pty.slave(), pty.slave(), ColourDepth::TrueColour);
    end();
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return status;
}

// A crash, or a signal whose default ends the process, ends it by its own
// signal, and the terminal is back in its mode from before. (Of the crash
// signals SIGABRT, as from abort(): the sanitizers leave it to the default
// action.)
TEST(TerminalBackendSignals, AnEndingSignalRestoresTheTerminalFirst) {
  struct Case {
    const char* what;
    int signal;
  };
  const Case cases[] = {
      {"SIGABRT, a crash", SIGABRT},
      {"SIGQUIT, core by default", SIGQUIT},
      {"SIGUSR1", SIGUSR1},
      {"SIGPIPE", SIGPIPE},
      {"SIGALRM", SIGALRM},
      {"SIGXFSZ, core by default", SIGXFSZ},
      {"a real-time signal", SIGRTMIN + 1},
  };
  for (const Case& c : cases) {
    Pty pty;
    const int status = statusOfChild(
        pty, [] {}, [&] { kill(getpid(), c.signal); });
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.signal) << c.what;
    EXPECT_TRUE(sameMode(pty.mode(), pty.original())) << c.what;
    pty.startReading();
    EXPECT_NE(pty.waitFor("\x1b[?1049l"), std::string::npos) << c.what;
    EXPECT_NE(pty.output().find("\x1b[?25h"), std::string::npos) << c.what;
  }
}

// A signal ignored from the start (SIGHUP under nohup) stays ignored, and
// the handlers go when the terminal is given back.
TEST(TerminalBackendSignals, IgnoredSignalsStayIgnoredAndRestoreRemovesTheHandlers) {
  Pty pty;
  const int ignored = statusOfChild(
      pty, [] { signal(SIGUSR2, SIG_IGN); }, [] { kill(getpid(), SIGUSR2); });
  EXPECT_TRUE(WIFEXITED(ignored) && WEXITSTATUS(ignored) == 0);
  {
    TerminalBackend backend(pty.slave(), pty.slave(), ColourDepth::TrueColour);
    struct sigaction during {};
    sigaction(SIGUSR1, nullptr, &during);
    EXPECT_NE(during.sa_handler, SIG_DFL);
  }
  struct sigaction after {};
  sigaction(SIGUSR1, nullptr, &after);
  EXPECT_EQ(after.sa_handler, SIG_DFL);
}

}  // namespace
}  // namespace norvek
