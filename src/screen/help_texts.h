// The three help pages as printed: each line starts in column 1, `column` is
// where its text begins (the blanks before it are printed too) and the text
// carries its own trailing blanks. An empty text prints only a line end.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string_view>

namespace norvek {

struct HelpLine {
  int row;
  int colour;
  int column;
  std::string_view text;
};

// How a page clears the screen before it is printed.
enum class HelpClear : bool {
  ModesOneAndZero,  // clear mode 1, then mode 0: the cursor goes to the top
  NoMode,           // the mode-less clear: the cursor stays
};

struct HelpPage {
  HelpClear clear;
  std::span<const HelpLine> lines;  // consecutive rows, printed one line each
};

inline constexpr std::array<HelpLine, 27> kHelpPage1 = {{
    {2, 3, 5, "****   Information on Norvek program   ****"},
    {3, 3, 1, ""},
    {4, 3, 42, "2000-11-15  by  the Norvek developers"},
    {5, 3, 1, ""},
    {6, 7, 5, "This program is intented for easy calculation of basic component values"},
    {7, 7, 5, "for a passive loop filter with modern PLL ICs of charge pump type ."},
    {8, 7, 5, "This can be regarded as a basis for experimentation."},
    {9, 7, 5, "Often more components in the filter are needed to get spurious components"},
    {10, 7, 5, "down enough."},
    {11, 7, 1, ""},
    {12, 3, 5, "Keys:"},
    {13, 7, 1, ""},
    {14, 7, 5, "<1>  or <v>  fv  VCO frequency /MHz"},
    {15, 7, 5, "<2>  or <r>  fr  reference frequency /kHz (to phase comparator)"},
    {16, 7, 5, "<3>  or <k>  Kv  VCO gain /MHz/V"},
    {17, 7, 5, "<4>  or <i>  Ip  charge pump current (datasheet value)"},
    {18, 7, 5, "<5>  or <b>  B   second order loop bandwidth /kHz"},
    {19, 7, 5, "<6>  or <p>  ph  phase margin /deg"},
    {20, 7, 5, "<7>  or <a>  Att desired fref spurs attenuation due to R3C3"},
    {21, 7, 5, "<8>  or <h>  fh  frequency hop /kHz"},
    {22, 7, 5, "<9>  or <e>  fe  frequency error /kHz"},
    {23, 7, 1, ""},
    {24, 7, 5, "The last fh and fe are for estimating settling time."},
    {25, 7, 1, ""},
    {26, 7, 5, "Division number N can be given directly by stroking <n>."},
    {27, 7, 1, ""},
    {28, 7, 51, "(esc. out, spacebar more)"},
}};

inline constexpr std::array<HelpLine, 25> kHelpPage2 = {{
    {2, 7, 1, ""},
    {3, 7, 5, "Phase margin can be tuned up/down by using <- -> keys."},
    {4, 7, 1, "    "},
    {5, 7, 5, "The following results are calculated, too:"},
    {6, 7, 1, ""},
    {7, 7, 5, "z    damping factor"},
    {8, 7, 5, "fc   loop bandwidth"},
    {9, 7, 5, "fn   natural frequency"},
    {10, 7, 1, ""},
    {11, 7, 5, "Please notice, that the given value B is for the basic second order"},
    {12, 7, 5, "system. When Att > 0, the loop bandwidth fc is smaller."},
    {13, 7, 1, ""},
    {14, 7, 5, "A common target value for the damping factor z is 0.7, which roughly "},
    {15, 7, 5, "corresponds to 20% overshoot."},
    {16, 7, 5, "A good starting value for phase margin is 45 deg."},
    {17, 7, 1, ""},
    {18, 7, 5, "For a given frequency hop fh and frequency error fe the program also  "},
    {19, 7, 5, "estimates the settling time Ts."},
    {20, 7, 1, ""},
    {21, 7, 5, "The program sets C3=C1/10, which leads to high R3 values at high"},
    {22, 7, 5, "attenuation settings with increased noise modulation."},
    {23, 7, 5, "Also varactor capacitance may begin to affect loop phase. "},
    {24, 7, 1, ""},
    {25, 7, 1, ""},
    {26, 7, 49, "(esc. out   spacebar more)"},
}};

inline constexpr std::array<HelpLine, 19> kHelpPage3 = {{
    {5, 7, 14, "****         A note to the user           ****"},
    {6, 7, 1, ""},
    {7, 7, 5, "Norvek gives first values for the passive loop filter of a PLL."},
    {8, 7, 1, ""},
    {9, 7, 5, "Take them as a starting point: build the filter, measure the loop"},
    {10, 7, 5, "and adjust the components to what the measurement shows."},
    {11, 7, 1, ""},
    {12, 7, 5, "The program is believed to calculate correctly, but it comes"},
    {13, 7, 5, "without any warranty of any kind."},
    {14, 7, 5, "The authors take no responsibility for any loss or damage caused"},
    {15, 7, 5, "by the program or by its use in any way."},
    {16, 7, 1, ""},
    {17, 7, 20, "The Norvek developers  (norvek)"},
    {18, 7, 20, "Questions and reports through the"},
    {19, 7, 20, "project page below"},
    {20, 7, 1, ""},
    {21, 7, 5, "This program was loaded from https://norvek.example.org/"},
    {22, 7, 1, ""},
    {23, 7, 41, "(esc. out   spacebar back)"},
}};

inline constexpr std::array<HelpPage, 3> kHelpPages = {{
    {HelpClear::ModesOneAndZero, kHelpPage1},
    {HelpClear::ModesOneAndZero, kHelpPage2},
    {HelpClear::NoMode, kHelpPage3},
}};

// A page prints its lines one after the other from its first row, so the
// rows must follow each other, and every line must fit its row.
constexpr bool printableInOrder(std::span<const HelpLine> lines) {
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0 && lines[i].row != lines[i - 1].row + 1) return false;
    if (lines[i].column < 1 || lines[i].column - 1 + lines[i].text.size() > 79) return false;
  }
  return true;
}
static_assert(printableInOrder(kHelpPage1));
static_assert(printableInOrder(kHelpPage2));
static_assert(printableInOrder(kHelpPage3));

}  // namespace norvek
