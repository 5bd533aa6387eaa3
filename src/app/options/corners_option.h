// The text of --corners: the loop conditions a network is analysed at.
//
//   --corners kv=-30%:+20%,ip=±10%
//
// A comma-separated list of NAME=ENDS. NAME is the value option of the
// condition without its dashes: kv, ip, n or fr (the others name the
// design, not the loop around it, and are refused). ENDS is either two
// percentages LOW:HIGH with LOW < HIGH, or one unsigned (or ±) percentage
// x meaning -x:+x. Every end is above -100 %. Each name at most once.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "analysis/variation/corners.h"

namespace norvek {

// Why a --corners text is refused: the kind, and the refusal with its words.
enum class CornersFault : std::uint8_t {
  Empty,          // no text, or an empty item between commas
  NoEquals,       // an item without NAME=
  UnknownName,    // not a value option at all
  NotCondition,   // a value option that is not a loop condition (bw, fv, ...)
  BadPercent,     // an end that is not a percentage
  SignedSingle,   // one signed end, "-5%": which two ends it means is unclear
  AtOrBelow100,   // an end at or below -100 %
  NotIncreasing,  // LOW not below HIGH (0% included)
  Duplicate,      // a name given twice
};

struct CornersRefusal {
  CornersFault fault;
  std::string message;  // what is wrong, without the option's name
};

// The ranges in the order given, or what is wrong with the text. The
// caller reports an error as a usage error: "--corners TEXT: message".
std::variant<std::vector<analysis::CornerRange>, CornersRefusal> parseCorners(
    std::string_view text);

}  // namespace norvek
