// `norvek calc`: the calculation without a screen, for scripts and checks.
//
//   norvek calc [--file PATH] [--fv T] [--fr T] [--kv T] [--ip T] [--bw T]
//               [--ph T] [--att T] [--fh T] [--fe T] [--n T] [--save] [--json]
//
// Loads the parameter file (defaults when it is missing or unreadable),
// applies each value option in order as if the text had been typed at its
// entry, synthesizes once and prints the nine results.
// Exit status: 0 when the calculation ran, 1 on a run-time error, 2 on a
// usage error.
#pragma once

#include <iosfwd>
#include <span>
#include <string_view>

namespace norvek {

// The exit status of a usage error, here and on the rest of the command line.
inline constexpr int kExitUsage = 2;

int runCalcCommand(std::span<const std::string_view> args, std::ostream& out, std::ostream& err);

}  // namespace norvek
