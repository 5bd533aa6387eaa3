// The terminal's state while the calculator runs on it, and the way back.
//
// On: input without echo, line editing or signal keys (Ctrl+C, Ctrl+Z,
// Ctrl+\ arrive as bytes), no flow control (Ctrl+S, Ctrl+Q arrive), the
// alternate screen, the cursor hidden and line wrap off. Off again, on every
// way out: restore(), the destructor, exit() (atexit), the crash signals
// SIGSEGV, SIGABRT, SIGBUS, SIGFPE and SIGILL (restored, then the signal
// goes on to what handled it before, the default action in the end), every
// other signal whose default action ends the process while that default is
// in force (SIGQUIT, SIGUSR1, SIGPIPE, SIGALRM, the real-time signals, ...:
// restored, then the signal raised again with its default action), and
// restoreTerminalNow() from the program's own signal handlers. Stopped by
// SIGTSTP, the terminal is given back too; on SIGCONT the mode comes back
// and resizeFd() turns readable, so that the screen is drawn anew.
#pragma once

#include <stdexcept>

namespace norvek {

// The terminal cannot be used: not a terminal, or one is in use already.
class TerminalError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct TerminalSize {
  int columns = 0;  // 0 when the terminal does not say
  int rows = 0;
};

// One at a time: the signal handlers reach it through process-wide state.
class TerminalMode {
 public:
  // Throws TerminalError if `inFd` or `outFd` is no terminal or another
  // TerminalMode is active.
  TerminalMode(int inFd, int outFd);
  ~TerminalMode() { restore(); }
  TerminalMode(const TerminalMode&) = delete;
  TerminalMode& operator=(const TerminalMode&) = delete;

  // Back to the terminal's state from before; the signal handlers are put
  // back too. Safe to call more than once.
  void restore();
  bool active() const { return !restored_; }

  // Readable when the terminal's size has changed (SIGWINCH); for poll().
  int resizeFd() const { return resizeRead_; }
  // Empties resizeFd(); true if a size change came since the last call.
  bool takeResize();

  TerminalSize size() const;

 private:
  int inFd_;
  int outFd_;
  int resizeRead_ = -1;
  bool restored_ = false;
};

// Ends the terminal mode at once if one is active: async-signal-safe, for
// a signal handler that is about to end the process. Does nothing when no
// TerminalMode is active.
void restoreTerminalNow() noexcept;

}  // namespace norvek
