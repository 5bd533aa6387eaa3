// The fv, fr and N lines of the input list, repainted in place whenever the
// division ratio has moved one of them.
#pragma once

#include <string_view>

#include "base/loop_parameters.h"
#include "console/console.h"

namespace norvek {

// The repaint templates begin with the same text as the input-list lines
// they overwrite and stop before the "(VCO)" and "(ref.)" notes, which stay.
inline constexpr std::string_view kFvRepaintTemplate = "1. fv =######.#### MHz ";
inline constexpr std::string_view kFrRepaintTemplate = "2. fr =   ######.# kHz";
inline constexpr std::string_view kNTemplate = "N = ########";

// Prints fv (7, 8), fr (8, 8) and N (7, 58) in kListColour; the text colour
// is kListColour afterwards.
void showFrequencyLines(Console& console, const LoopParameters& parameters);

}  // namespace norvek
