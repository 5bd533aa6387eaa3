#include "platform/terminal/terminal_mode.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <string_view>
#include <utility>

namespace norvek {
namespace {

// Alternate screen, line wrap off, cursor hidden; and the reverse.
constexpr std::string_view kEnter = "\x1b[?1049h\x1b[?7l\x1b[?25l";
constexpr std::string_view kLeave = "\x1b[0m\x1b[?25h\x1b[?7h\x1b[?1049l";

constexpr std::array<int, 5> kCrashSignals{SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};

// The other signals whose default action ends the process, with or without
// a core dump; the real-time signals come on top (their numbers are known
// only at run time). Those the program handles or ignores keep their
// handling, such as SIGTERM, SIGHUP and SIGINT in the program's own hands,
// or a SIGHUP ignored under nohup.
constexpr std::array kEndingSignals{
    SIGHUP,    SIGINT,  SIGQUIT, SIGTRAP,   SIGUSR1, SIGUSR2, SIGPIPE, SIGALRM,
    SIGTERM,   SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF, SIGIO,   SIGSYS,
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
#ifdef SIGPWR
    SIGPWR,
#endif
};

static_assert(std::atomic<bool>::is_always_lock_free && std::atomic<int>::is_always_lock_free,
              "the signal handlers need lock-free atomics");

// What the signal handlers need, set before `active` turns true.
struct ProcessState {
  std::atomic<bool> active{false};
  std::atomic<bool> claimed{false};  // a TerminalMode exists
  int inFd = -1;
  int outFd = -1;
  termios saved{};
  termios raw{};
  std::atomic<int> resizeWrite{-1};
  std::atomic<bool> suspended{false};  // stopped by SIGTSTP, the terminal given back
  std::array<struct sigaction, kCrashSignals.size()> previousCrash{};
  std::array<bool, NSIG> endingCaught{};  // by signal number: onEndingSignal installed
  struct sigaction previousResize {};
  struct sigaction previousStop {};
  struct sigaction previousContinue {};
  bool stopCaught = false;  // onStop installed
  bool atexitRegistered = false;
};

ProcessState process;

void writeAll(int fd, std::string_view bytes) noexcept {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

// Tells the back end to draw the whole screen again, as after a resize.
void pokeRedraw() noexcept {
  const int fd = process.resizeWrite.load();
  if (fd >= 0) {
    const char byte = 'w';
    [[maybe_unused]] const ssize_t n = ::write(fd, &byte, 1);  // a full pipe has news already
  }
}

extern "C" void onResize(int) {
  const int saved = errno;
  pokeRedraw();
  errno = saved;
}

// Raw input and the alternate screen again after a stop, and the whole
// screen drawn anew. A shell may have set its own modes meanwhile.
void resumeTerminal() noexcept {
  if (process.suspended.exchange(false) || process.active.load()) {
    tcsetattr(process.inFd, TCSANOW, &process.raw);
    writeAll(process.outFd, kEnter);
    process.active = true;
    pokeRedraw();
  }
}

extern "C" void onStop(int);

// Stopped by SIGTSTP (kill -TSTP; Ctrl+Z is a key here, since signal keys
// are off), the terminal is given back as on every way out, and then the
// process stops by the default action. When it goes on, or did not stop at
// all (the kernel ignores the stop of an orphaned process group), the
// terminal mode comes back and the handler is put back.
extern "C" void onStop(int) {
  const int saved = errno;
  if (process.active.load()) {
    restoreTerminalNow();
    process.suspended = true;
  }
  struct sigaction byDefault {};
  byDefault.sa_handler = SIG_DFL;
  sigemptyset(&byDefault.sa_mask);
  sigaction(SIGTSTP, &byDefault, nullptr);
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, SIGTSTP);
  sigprocmask(SIG_UNBLOCK, &stop, nullptr);
  raise(SIGTSTP);  // stopped here until SIGCONT
  resumeTerminal();
  struct sigaction again {};
  again.sa_handler = onStop;
  sigfillset(&again.sa_mask);
  sigaction(SIGTSTP, &again, nullptr);
  errno = saved;
}

// Going on after a stop by SIGSTOP, which no handler sees, or after
// SIGTSTP, whose handler has done this already and is told again.
extern "C" void onContinue(int) {
  const int saved = errno;
  resumeTerminal();
  errno = saved;
}

// Restores the terminal, then lets the signal take its course through the
// handler from before (a sanitizer's report, or the default action). A
// fault raised by an instruction comes again when it runs again; a signal
// sent by a process is sent again.
extern "C" void onCrash(int signal, siginfo_t* info, void*) {
  restoreTerminalNow();
  for (std::size_t i = 0; i < kCrashSignals.size(); ++i) {
    if (kCrashSignals[i] == signal) sigaction(signal, &process.previousCrash[i], nullptr);
  }
  if (info == nullptr || info->si_code <= 0) raise(signal);
}

// Restores the terminal, then ends the process as the signal would have:
// with the default action, raised again, so that the parent sees the same
// death by signal (and a core dump where the default makes one). The
// signal is blocked in here; it strikes when the handler returns.
extern "C" void onEndingSignal(int signal) {
  restoreTerminalNow();
  struct sigaction byDefault {};
  byDefault.sa_handler = SIG_DFL;
  sigemptyset(&byDefault.sa_mask);
  sigaction(signal, &byDefault, nullptr);
  raise(signal);
}

extern "C" void restoreAtExit() {
  restoreTerminalNow();
}

termios rawMode(termios mode) {
  mode.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | ICRNL | INLCR | IGNCR | ISTRIP | BRKINT |
                                         PARMRK | INPCK);
  mode.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  mode.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
  mode.c_cflag |= CS8;
  mode.c_cc[VMIN] = 1;
  mode.c_cc[VTIME] = 0;
  return mode;  // output processing stays on: a stray diagnostic keeps its line ends
}

template <typename Visit>
void forEachEndingSignal(Visit visit) {
  for (const int signal : kEndingSignals) visit(signal);
  for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) visit(signal);
}

// Only where the default action is still in force.
void installEndingHandlers() {
  struct sigaction ending {};
  ending.sa_handler = onEndingSignal;
  sigfillset(&ending.sa_mask);
  forEachEndingSignal([&](int signal) {
    struct sigaction current {};
    if (sigaction(signal, nullptr, &current) != 0) return;
    if ((current.sa_flags & SA_SIGINFO) != 0 || current.sa_handler != SIG_DFL) return;
    process.endingCaught[static_cast<std::size_t>(signal)] =
        sigaction(signal, &ending, nullptr) == 0;
  });
}

void removeEndingHandlers() {
  struct sigaction byDefault {};
  byDefault.sa_handler = SIG_DFL;
  sigemptyset(&byDefault.sa_mask);
  forEachEndingSignal([&](int signal) {
    if (std::exchange(process.endingCaught[static_cast<std::size_t>(signal)], false)) {
      sigaction(signal, &byDefault, nullptr);
    }
  });
}

void installHandlers() {
  struct sigaction crash {};
  crash.sa_sigaction = onCrash;
  crash.sa_flags = SA_SIGINFO;
  sigemptyset(&crash.sa_mask);
  for (std::size_t i = 0; i < kCrashSignals.size(); ++i) {
    sigaction(kCrashSignals[i], &crash, &process.previousCrash[i]);
  }
  installEndingHandlers();
  struct sigaction resize {};
  resize.sa_handler = onResize;
  resize.sa_flags = SA_RESTART;
  sigemptyset(&resize.sa_mask);
  sigaction(SIGWINCH, &resize, &process.previousResize);
  // A stop ignored (or handled by someone else) stays as it is.
  struct sigaction stop {};
  if (sigaction(SIGTSTP, nullptr, &stop) == 0 && (stop.sa_flags & SA_SIGINFO) == 0 &&
      stop.sa_handler == SIG_DFL) {
    stop.sa_handler = onStop;
    stop.sa_flags = SA_RESTART;
    sigfillset(&stop.sa_mask);
    process.stopCaught = sigaction(SIGTSTP, &stop, &process.previousStop) == 0;
  }
  struct sigaction resume {};
  resume.sa_handler = onContinue;
  resume.sa_flags = SA_RESTART;
  sigemptyset(&resume.sa_mask);
  sigaction(SIGCONT, &resume, &process.previousContinue);
}

void removeHandlers() {
  for (std::size_t i = 0; i < kCrashSignals.size(); ++i) {
    sigaction(kCrashSignals[i], &process.previousCrash[i], nullptr);
  }
  removeEndingHandlers();
  sigaction(SIGWINCH, &process.previousResize, nullptr);
  if (std::exchange(process.stopCaught, false)) sigaction(SIGTSTP, &process.previousStop, nullptr);
  sigaction(SIGCONT, &process.previousContinue, nullptr);
}

}  // namespace

void restoreTerminalNow() noexcept {
  process.suspended = false;
  if (!process.active.exchange(false)) return;
  writeAll(process.outFd, kLeave);
  tcsetattr(process.inFd, TCSANOW, &process.saved);
}

TerminalMode::TerminalMode(int inFd, int outFd) : inFd_(inFd), outFd_(outFd) {
  if (!isatty(inFd)) throw TerminalError("the input is not a terminal");
  if (!isatty(outFd)) throw TerminalError("the output is not a terminal");
  if (process.claimed.exchange(true)) throw TerminalError("the terminal is in use already");
  termios saved{};
  int pipeFds[2];
  if (tcgetattr(inFd, &saved) != 0 || pipe2(pipeFds, O_CLOEXEC | O_NONBLOCK) != 0) {
    process.claimed = false;
    throw TerminalError("the terminal's settings cannot be read");
  }
  resizeRead_ = pipeFds[0];
  process.inFd = inFd;
  process.outFd = outFd;
  process.saved = saved;
  process.resizeWrite = pipeFds[1];
  if (!process.atexitRegistered) process.atexitRegistered = std::atexit(restoreAtExit) == 0;
  installHandlers();

  const termios raw = rawMode(saved);
  process.raw = raw;
  process.active = true;
  if (tcsetattr(inFd, TCSANOW, &raw) != 0) {
    restore();
    throw TerminalError("the terminal cannot be switched to raw input");
  }
  writeAll(outFd, kEnter);
}

void TerminalMode::restore() {
  if (restored_) return;
  restored_ = true;
  restoreTerminalNow();
  removeHandlers();
  const int resizeWrite = process.resizeWrite.exchange(-1);
  if (resizeWrite >= 0) close(resizeWrite);
  if (resizeRead_ >= 0) close(resizeRead_);
  resizeRead_ = -1;
  process.claimed = false;
}

bool TerminalMode::takeResize() {
  if (resizeRead_ < 0) return false;
  bool any = false;
  char buffer[64];
  for (;;) {
    const ssize_t n = ::read(resizeRead_, buffer, sizeof buffer);
    if (n > 0) {
      any = true;
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    return any;
  }
}

TerminalSize TerminalMode::size() const {
  winsize size{};
  if (ioctl(outFd_, TIOCGWINSZ, &size) != 0 && ioctl(inFd_, TIOCGWINSZ, &size) != 0) return {};
  return {size.ws_col, size.ws_row};
}

}  // namespace norvek
