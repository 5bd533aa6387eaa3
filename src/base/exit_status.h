// Every status the program ends with, in one place: the batch commands, the
// calculator on its displays and the signals share them, and README and the
// manual page list the same.
#pragma once

namespace norvek {

// The run did what was asked, warnings or not.
inline constexpr int kExitNormal = 0;
// A run-time error: the calculation failed, an output could not be drawn or
// written. The message is on standard error.
inline constexpr int kExitRunTimeError = 1;
// A command line that cannot be used, or a display that cannot start:
// nothing is written.
inline constexpr int kExitUsage = 2;
// optimize searched and no point meets every constraint: an answer about
// the design, not a failure of the program.
inline constexpr int kExitInfeasible = 3;
// A fatal error of the calculator, as its report line says.
inline constexpr int kExitFatal = 255;

// SIGINT, SIGTERM or SIGHUP ended the run: 128 + its number, as a shell
// shows a process the signal ended.
constexpr int exitOnSignal(int signal) {
  return 128 + signal;
}

}  // namespace norvek
