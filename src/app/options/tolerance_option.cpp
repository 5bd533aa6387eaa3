/*
 * Turns a comma-separated list of part tolerances into fractions, and checks a sample count
 * against its range. parseTolerance cuts the text at its commas and hands each piece to readItem,
 * which knows nothing of the others, so the loop itself looks for repeated targets. A refusal is
 * returned as a value, not thrown: the first one found ends the parse, and the entries read before
 * it are dropped.
 */
#include "app/options/tolerance_option.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "app/options/percent_text.h"

namespace norvek {
namespace {

using analysis::ToleranceEntry;
using analysis::ToleranceTarget;

struct TargetName {
  std::string_view name;  // upper case
  ToleranceTarget target;
};

// The lookup compares upper-cased text with these names, so a new one must be in upper case; the
// unknown-part message repeats the list by hand.
constexpr std::array<TargetName, 7> kTargets{{
    {"C", ToleranceTarget::Capacitors},
    {"R", ToleranceTarget::Resistors},
    {"C1", ToleranceTarget::C1},
    {"C2", ToleranceTarget::C2},
    {"R2", ToleranceTarget::R2},
    {"C3", ToleranceTarget::C3},
    {"R3", ToleranceTarget::R3},
}};

ToleranceRefusal refusal(ToleranceFault fault, std::string message) {
  return {fault, std::move(message)};
}

std::string upper(std::string_view text) {
  std::string u(text);
  // std::toupper is undefined for a negative char, hence the step through unsigned char.
  for (char& c : u) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return u;
}

std::variant<ToleranceEntry, ToleranceRefusal> readItem(std::string_view item) {
  if (item.empty()) return refusal(ToleranceFault::Empty, "an empty tolerance between commas");
  const std::size_t equals = item.find('=');
  if (equals == std::string_view::npos)
    return refusal(ToleranceFault::NoEquals,
                   "'" + std::string(item) + "' is not PART=TOL, such as C=5% or C1=2%");
  const std::string name = upper(item.substr(0, equals));
  const auto known = std::ranges::find(kTargets, name, &TargetName::name);
  if (known == kTargets.end())
    return refusal(ToleranceFault::UnknownPart,
                   "unknown part '" + std::string(item.substr(0, equals)) +
                       "'; tolerances take C, R, C1, C2, R2, C3 and R3");
  std::string_view tol = item.substr(equals + 1);
  // Taking the ± off first lets a second sign be told apart: ±-5% is a bad percentage, while -5%
  // goes on to the negative check.
  const bool plusMinus = stripPlusMinus(tol);
  const auto x = readPercent(tol);
  if (!x || (plusMinus && x->signed_))
    return refusal(ToleranceFault::BadPercent, name + ": '" + std::string(item.substr(equals + 1)) +
                                                   "' is not a percentage such as 5% or 0.5%");
  if (x->value < 0)
    return refusal(ToleranceFault::Negative,
                   name + ": a tolerance is a width within ±TOL and cannot be negative");
  // Written as a negation so that a NaN would be refused too.
  if (!(x->value < 100))
    return refusal(ToleranceFault::TooLarge,
                   name + ": a tolerance of 100% or more allows parts of zero or less");
  // Kept as a fraction: 5% becomes 0.05.
  return ToleranceEntry{known->target, x->value / 100};
}

}  // namespace

std::variant<std::vector<ToleranceEntry>, ToleranceRefusal> parseTolerance(std::string_view text) {
  if (text.empty()) return refusal(ToleranceFault::Empty, "no tolerances given");
  std::vector<ToleranceEntry> entries;
  for (std::size_t start = 0;;) {
    // Without a further comma the item runs to the end of the text. After a trailing comma, as in
    // "C=5%,", start equals the size and the empty last item is refused.
    const std::size_t comma = std::min(text.find(',', start), text.size());
    auto item = readItem(text.substr(start, comma - start));
    if (auto* e = std::get_if<ToleranceRefusal>(&item)) return std::move(*e);
    const ToleranceEntry& entry = std::get<ToleranceEntry>(item);
    // Compares targets, not the parts they cover: C=5%,C1=2% passes, c1=1%,C1=2% does not.
    if (std::ranges::find(entries, entry.target, &ToleranceEntry::target) != entries.end())
      return refusal(ToleranceFault::Duplicate,
                     upper(text.substr(start, text.find('=', start) - start)) + " is given twice");
    entries.push_back(entry);
    if (comma == text.size()) break;
    start = comma + 1;
  }
  return entries;
}

std::optional<ToleranceRefusal> checkSampleCount(std::int64_t samples) {
  if (samples >= 1 && samples <= kMaxSamples) return std::nullopt;
  return refusal(ToleranceFault::BadSamples,
                 "the number of samples must be from 1 to " + std::to_string(kMaxSamples));
}

}  // namespace norvek
