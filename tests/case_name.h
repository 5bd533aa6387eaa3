// Short names for the cases of parameterised tests whose parameter is a
// long text: ctest names each case by what its parameter prints.
#pragma once

#include <string>
#include <string_view>

namespace norvek {

// `text` in quotes, with every run of more than five equal characters
// written as the character and the run's length in braces ("1" and 400
// zeros: "10{400}"); past 40 characters after that, its first 28 and the
// length of the whole text.
inline std::string caseText(std::string_view text) {
  constexpr std::size_t kLongestRun = 5;
  constexpr std::size_t kLongest = 40;
  constexpr std::size_t kShown = 28;
  std::string shown;
  for (std::size_t i = 0; i < text.size();) {
    std::size_t run = 1;
    while (i + run < text.size() && text[i + run] == text[i]) ++run;
    // Appended piece by piece: GCC 12 at -O3 warns (-Wrestrict) about a
    // character or literal put in front of a temporary string.
    if (run > kLongestRun) {
      shown += text[i];
      shown += '{';
      shown += std::to_string(run);
      shown += '}';
    } else {
      shown.append(run, text[i]);
    }
    i += run;
  }
  if (shown.size() > kLongest) {
    shown.resize(kShown);
    shown += "... (";
    shown += std::to_string(text.size());
    shown += " characters)";
  }
  shown.insert(shown.begin(), '"');
  shown += '"';
  return shown;
}

}  // namespace norvek
