// The text of --tolerance, and the check of --samples.
//
//   --tolerance C=5%,R=1%,C1=2%
//
// A comma-separated list of TARGET=TOL: C for every capacitor, R for every
// resistor, or one part (C1, C2, R2, C3, R3), letters in either case; TOL an
// unsigned (or ±) percentage from 0 up to, not including, 100 %. A part's
// own tolerance wins over its class's, whatever the order. Each target at
// most once.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "analysis/variation/tolerance.h"

namespace norvek {

// Why a --tolerance text is refused: the kind, and the refusal with its words.
enum class ToleranceFault : std::uint8_t {
  Empty,        // no text, or an empty item between commas
  NoEquals,     // an item without TARGET=
  UnknownPart,  // not C, R or a part of the network
  BadPercent,   // not a percentage
  Negative,     // C=-5%: a tolerance is a width, never negative
  TooLarge,     // 100 % or more leaves parts of zero or less
  Duplicate,    // a target given twice
  BadSamples,   // a sample count out of range
};

struct ToleranceRefusal {
  ToleranceFault fault;
  std::string message;  // what is wrong, without the option's name
};

// The entries in the order given, or what is wrong with the text. The
// caller reports an error as a usage error: "--tolerance TEXT: message".
std::variant<std::vector<analysis::ToleranceEntry>, ToleranceRefusal> parseTolerance(
    std::string_view text);

// The most samples a run takes: each keeps a double per figure until the
// quantiles are taken, some 200 MB at this count.
inline constexpr std::int64_t kMaxSamples = 1'000'000;
inline constexpr std::int64_t kDefaultSamples = 10'000;

// --samples N must be from 1 to kMaxSamples; the wiring reads N as an
// integer and reports this error as a usage error ("--samples 0: ...").
std::optional<ToleranceRefusal> checkSampleCount(std::int64_t samples);

}  // namespace norvek
