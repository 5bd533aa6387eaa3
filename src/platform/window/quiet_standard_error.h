// Standard error goes nowhere while a QuietStandardError lives. The
// libraries below SDL write their complaints straight to it: a sound
// server that is not running, a Wayland compositor that is not there, a
// missing XDG_RUNTIME_DIR. The window and the bell report what matters in
// their own words, and the program's own messages must stay readable.
#pragma once

namespace norvek {

class QuietStandardError {
 public:
  // Quiet only when `quiet`: one type for both, so that a trace can let the
  // libraries speak.
  explicit QuietStandardError(bool quiet = true);
  ~QuietStandardError();
  QuietStandardError(const QuietStandardError&) = delete;
  QuietStandardError& operator=(const QuietStandardError&) = delete;

 private:
  int saved_ = -1;  // the real standard error while quiet
};

}  // namespace norvek
