// Where and how the nine results appear on the main screen, in the order in
// which they are printed. Each value is printed as a single through its
// template; the scaling to nF, kΩ, Hz and ms is done by scaleResults, whose
// values come in the same order.
#pragma once

#include <array>
#include <string_view>

#include "calc/result_scaling.h"

namespace norvek {

struct ResultField {
  std::string_view label;  // short name for listings outside the screen
  int row;
  int column;
  std::string_view templateText;
};

inline constexpr std::array<ResultField, kResultCount> kResultFields{{
    {"C1", 21, 8, "#####.##n"},
    {"C2", 25, 28, "#####.##n"},
    {"R2", 21, 28, "####.##k"},
    {"R3", 17, 30, "####.##k"},
    {"C3", 21, 41, "###.##n"},
    {"z", 9, 58, "z  =####.### "},
    {"fc", 12, 58, "fc =######## Hz"},
    {"fn", 13, 58, "fn =######## Hz"},
    {"Ts", 25, 55, "-> Ts =####.### ms"},
}};

// Shown on the prompt row instead of results when the damping guard fails.
inline constexpr std::string_view kOverdampedMessage = "Overdamped, z > 0.99";

}  // namespace norvek
