// SIGINT, SIGTERM and SIGHUP while a long command runs: noted rather than
// ending the program there, so that the command stops after what it has
// written whole and its unfinished files are removed as on any other way
// out. A second signal ends the program at once, in case the first is not
// heeded soon; a signal ignored before (nohup) stays ignored.
#pragma once

#include <signal.h>

#include <array>

namespace norvek {

class StopSignals {
 public:
  StopSignals();   // notes the signals from now on
  ~StopSignals();  // and gives them back their actions before
  StopSignals(const StopSignals&) = delete;
  StopSignals& operator=(const StopSignals&) = delete;

  // The signal that asked to stop; 0 while none has.
  int received() const;

 private:
  std::array<struct sigaction, 3> previous_{};
};

}  // namespace norvek
