// The prompt row of the main screen: where every value entry asks, and where
// messages stand until the next recomputation blanks them.
// Its colour is kPromptColour.
#pragma once

#include "screen/main_colours.h"

namespace norvek {

inline constexpr int kPromptRow = 16;
inline constexpr int kPromptColumn = 8;

}  // namespace norvek
