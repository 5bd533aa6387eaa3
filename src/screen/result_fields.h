// Where the nine results appear on the main screen, in the order in which
// they are printed. Each value is printed as a single through its template
// (calculation/result_texts.h); the scaling to nF, kΩ, Hz and ms is done by
// scaleResults, whose values come in the same order.
#pragma once

#include <array>
#include <string_view>

#include "calculation/result_texts.h"

namespace norvek {

struct ResultField {
  std::string_view label;  // the result's symbol
  int row;
  int column;
  std::string_view templateText;
};

inline constexpr std::array<ResultField, kResultCount> kResultFields{{
    {kResultTexts[0].symbol, 21, 8, kResultTexts[0].templateText},
    {kResultTexts[1].symbol, 25, 28, kResultTexts[1].templateText},
    {kResultTexts[2].symbol, 21, 28, kResultTexts[2].templateText},
    {kResultTexts[3].symbol, 17, 30, kResultTexts[3].templateText},
    {kResultTexts[4].symbol, 21, 41, kResultTexts[4].templateText},
    {kResultTexts[5].symbol, 9, 58, kResultTexts[5].templateText},
    {kResultTexts[6].symbol, 12, 58, kResultTexts[6].templateText},
    {kResultTexts[7].symbol, 13, 58, kResultTexts[7].templateText},
    {kResultTexts[8].symbol, 25, 55, kResultTexts[8].templateText},
}};

}  // namespace norvek
