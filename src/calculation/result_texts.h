// The nine results as texts: each scaled value written through its numeric
// template, as the screen shows it, and the symbol and unit it stands for.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "calc/filter_design.h"
#include "calc/result_scaling.h"

namespace norvek {

struct ResultText {
  std::string_view symbol;
  std::string_view templateText;
  std::string_view unit;  // of the scaled value; empty for z
};

// In the order of scaleResults: C1, C2, R2, R3, C3, z, fc, fn, Ts.
inline constexpr std::array<ResultText, kResultCount> kResultTexts{{
    {"C1", "#####.##n", "nF"},
    {"C2", "#####.##n", "nF"},
    {"R2", "####.##k", "kΩ"},
    {"R3", "####.##k", "kΩ"},
    {"C3", "###.##n", "nF"},
    {"z", "z  =####.### ", ""},
    {"fc", "fc =######## Hz", "Hz"},
    {"fn", "fn =######## Hz", "Hz"},
    {"Ts", "-> Ts =####.### ms", "ms"},
}};

// Shown instead of the results when the damping guard fails (on the
// screen's prompt row).
inline constexpr std::string_view kOverdampedMessage = "Overdamped, z > 0.99";

// Scales the nine results and writes each through its template. A value
// beyond the single range raises "Overflow" at its scaling point.
std::vector<std::string> formatResults(const FilterDesign& design);

// The number in the text formatResults gave for result `index`: the field
// without the template's literal text around it and without the blanks
// that pad it ("28.90" from "   28.90n", "0.775" from "z  =   0.775 ").
std::string_view resultValue(std::size_t index, std::string_view formatted);

}  // namespace norvek
