// The colour indices of the main screen, named by what they paint. The
// palette of the screen (kMainPalette) gives 0, 3 and 14 their colours; 7
// keeps its default.
#pragma once

namespace norvek {

// Blue-green: the title bar's text and the status bar.
inline constexpr int kBarTextColour = 3;
// Yellow: the row of underscores above the status bar.
inline constexpr int kBandColour = 14;
// Yellow: the prompts and messages on the prompt row.
inline constexpr int kPromptColour = 14;
// Light grey: the input list and the results.
inline constexpr int kListColour = 7;

}  // namespace norvek
