// The prompt row of the main screen: where every value entry asks, and where
// messages stand until the next recomputation blanks them.
#pragma once

namespace norvek {

inline constexpr int kPromptRow = 16;
inline constexpr int kPromptColumn = 8;
inline constexpr int kPromptColour = 14;
// The colour of the input list and the results.
inline constexpr int kListColour = 7;

}  // namespace norvek
