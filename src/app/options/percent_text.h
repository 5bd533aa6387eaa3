// A percentage as the variation options write it: 5%, -30%, +20%, 2.5%.
#pragma once

#include <optional>
#include <string_view>

namespace norvek {

struct PercentText {
  double value = 0;      // -30 for "-30%"
  bool signed_ = false;  // written with + or -
};

// An optional + or -, a decimal number (12, 12.5, .5; no exponent), then
// %; nothing for any other text, including a value that is not finite.
std::optional<PercentText> readPercent(std::string_view text);

// The text without a leading ± (or +-), and whether it had one.
bool stripPlusMinus(std::string_view& text);

}  // namespace norvek
