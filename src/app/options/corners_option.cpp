/*
 * Parses text such as kv=-30%:+20%,ip=5% into one CornerRange per condition, with the ends in
 * percent. parseCorners cuts the text at the commas, readItem checks the name and readEnds works
 * out the two ends. A refusal is returned as a value, a fault code with its message, and the first
 * one ends the parse, so no partial list comes out.
 */
#include "app/options/corners_option.h"

#include <algorithm>
#include <array>
#include <optional>

#include "app/options/percent_text.h"

namespace norvek {
namespace {

using analysis::CornerInput;
using analysis::CornerRange;

struct ConditionName {
  std::string_view name;
  CornerInput input;
};

constexpr std::array<ConditionName, 4> kConditions{{
    {"kv", CornerInput::Kv},
    {"ip", CornerInput::Ip},
    {"n", CornerInput::N},
    {"fr", CornerInput::fr},
}};

// The value options that set the design rather than the loop around it.
constexpr std::array<std::string_view, 6> kDesignOptions{"fv", "bw", "ph", "att", "fh", "fe"};

CornersRefusal refusal(CornersFault fault, std::string message) {
  return {fault, std::move(message)};
}

// An empty result means success. After a refusal `range` may be half filled, and readItem drops
// it.
std::optional<CornersRefusal> readEnds(std::string_view name, std::string_view ends,
                                       CornerRange& range) {
  const auto bad = [&](std::string_view end) {
    return refusal(CornersFault::BadPercent,
                   std::string(name) + ": " +
                       (end.empty() ? "an end is missing"
                                    : "'" + std::string(end) +
                                          "' is not a percentage such as 5%, -30% or +20%"));
  };
  // With a colon each end carries its own sign: -30%:+20% gives -30 and 20. Both may lie on one
  // side of zero, as in +5%:+10%.
  if (const std::size_t colon = ends.find(':'); colon != std::string_view::npos) {
    const auto low = readPercent(ends.substr(0, colon));
    const auto high = readPercent(ends.substr(colon + 1));
    if (!low) return bad(ends.substr(0, colon));
    if (!high) return bad(ends.substr(colon + 1));
    range.low = low->value;
    range.high = high->value;
  } else {
    // A single 5% or ±5% stands for both ends, -5 and 5. A second sign after the ± is refused.
    std::string_view single = ends;
    const bool plusMinus = stripPlusMinus(single);
    const auto x = readPercent(single);
    if (!x || (plusMinus && x->signed_)) return bad(ends);
    if (x->signed_) {
      const std::string size(single.substr(1));
      return refusal(CornersFault::SignedSingle,
                     std::string(name) + ": '" + std::string(single) +
                         "' is one signed end; write " + size + " (or ±" + size +
                         ") for both ends, or LOW:HIGH such as -" + size + ":+" + size);
    }
    range.low = -x->value;
    range.high = x->value;
  }
  if (!(range.low > -100 && range.high > -100))
    return refusal(CornersFault::AtOrBelow100,
                   std::string(name) + ": an end at or below -100% leaves nothing of the value");
  // Equal ends are refused too: a single 0% gives -0 and 0, which compare equal.
  if (!(range.low < range.high))
    return refusal(CornersFault::NotIncreasing,
                   std::string(name) + ": the low end must come first and be below the high end");
  return std::nullopt;
}

std::variant<CornerRange, CornersRefusal> readItem(std::string_view item) {
  if (item.empty()) return refusal(CornersFault::Empty, "an empty condition between commas");
  const std::size_t equals = item.find('=');
  if (equals == std::string_view::npos)
    return refusal(CornersFault::NoEquals,
                   "'" + std::string(item) + "' is not NAME=ENDS, such as kv=-30%:+20%");
  const std::string_view name = item.substr(0, equals);
  const auto known = std::ranges::find(kConditions, name, &ConditionName::name);
  if (known == kConditions.end()) {
    // Looked up only to choose the message: a known design option gets an explanation, any other
    // name is called unknown.
    if (std::ranges::find(kDesignOptions, name) != kDesignOptions.end())
      return refusal(CornersFault::NotCondition,
                     std::string(name) +
                         " sets the design, not the loop around it; corners take kv, ip, n and fr");
    return refusal(CornersFault::UnknownName,
                   "unknown condition '" + std::string(name) + "'; corners take kv, ip, n and fr");
  }
  // The zeros are placeholders that readEnds overwrites before the range is returned.
  CornerRange range{known->input, 0, 0};
  if (auto refused = readEnds(name, item.substr(equals + 1), range)) return *refused;
  return range;
}

}  // namespace

std::variant<std::vector<CornerRange>, CornersRefusal> parseCorners(std::string_view text) {
  if (text.empty()) return refusal(CornersFault::Empty, "no conditions given");
  std::vector<CornerRange> ranges;
  // The loop ends at the break, once an item has reached the end of the text. After a trailing
  // comma, as in "kv=5%,", `start` equals the size, so one more round reads an empty item and
  // refuses it.
  for (std::size_t start = 0;;) {
    const std::size_t comma = std::min(text.find(',', start), text.size());
    auto item = readItem(text.substr(start, comma - start));
    if (auto* e = std::get_if<CornersRefusal>(&item)) return std::move(*e);
    const CornerRange& range = std::get<CornerRange>(item);
    // Duplicates are found by condition, whatever their ends. readItem has accepted the item by
    // now, so the "=" that the message searches for is there.
    if (std::ranges::find(ranges, range.input, &CornerRange::input) != ranges.end())
      return refusal(
          CornersFault::Duplicate,
          std::string(text.substr(start, text.find('=', start) - start)) + " is given twice");
    ranges.push_back(range);
    if (comma == text.size()) break;
    start = comma + 1;
  }
  return ranges;
}

}  // namespace norvek
