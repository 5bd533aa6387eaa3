// What to say of a value option's text that the entry refuses because it
// carries a prefix or a unit: each input is typed in its screen unit alone
// (B in kHz, Ip in mA), so "--bw 50k" is 50 kHz written as --bw 50.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "calculation/inputs.h"

namespace norvek {

// "B is typed in kHz, as on the screen: --bw 50" for `text` given to
// `option`, with the number in the input's unit where the prefix or unit
// gives one the entry takes; without it where the unit is of another kind
// or the number is no value of the input; nothing when the text has no
// prefix or unit to speak of.
std::optional<std::string> unitHint(std::string_view option, InputId input, std::string_view text);

}  // namespace norvek
