/*
 * Parses the text of a varied input into an input and a grid axis, or into a refusal that carries
 * a fault kind and a message. parseVary splits the text at '=' and then at the colons, converts
 * the parts with strict number readers, and checks the grid or range rules last. The first fault
 * found ends the parse, so the order of the tests decides which fault is reported for a text with
 * several.
 */
#include "app/options/vary_option.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <vector>

#include "app/options/value_options.h"

namespace norvek {
namespace {

using analysis::AxisSpacing;
using analysis::GridAxis;

// Empty parts are kept, so "1:2:" gives "1", "2" and "", and the caller can refuse the last. The
// views point into the caller's text.
std::vector<std::string_view> parts(std::string_view text) {
  std::vector<std::string_view> out;
  for (;;) {
    const auto colon = text.find(':');
    out.push_back(text.substr(0, colon));
    if (colon == std::string_view::npos) return out;
    text.remove_prefix(colon + 1);
  }
}

// A finite decimal number and nothing else.
std::optional<double> number(std::string_view text) {
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops quietly at the first character it cannot use, so without the test of end "5k"
  // would read as 5. It also accepts "inf" and "nan", which isfinite turns away.
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
    return std::nullopt;
  return value;
}

std::optional<std::size_t> count(std::string_view text) {
  std::size_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

std::variant<VaryOption, VaryRefusal> parseVary(std::string_view text, VarySyntax syntax) {
  auto fail = [&](VaryFault fault, std::string_view why) {
    return VaryRefusal{fault, "'" + std::string(text) + "': " + std::string(why)};
  };
  const auto equals = text.find('=');
  if (equals == std::string_view::npos || equals == 0)
    return fail(VaryFault::MissingName, "give NAME=FROM:TO[:COUNT][:log]");
  const std::string_view name = text.substr(0, equals);
  const auto input = valueOptionInput(name);
  if (!input)
    return fail(VaryFault::UnknownName,
                "'" + std::string(name) + "' is none of fv fr kv ip bw ph att fh fe n");
  const std::vector<std::string_view> p = parts(text.substr(equals + 1));
  if (p.size() < 2 || p[0].empty() || p[1].empty())
    return fail(VaryFault::MissingPart, "give FROM:TO");
  const auto from = number(p[0]);
  const auto to = number(p[1]);
  if (!from || !to)
    return fail(VaryFault::BadNumber, "'" + std::string(!from ? p[0] : p[1]) + "' is no number");

  GridAxis axis{*from, *to, analysis::kDefaultAxisCount, AxisSpacing::Linear};
  // Index of the next optional part. "1:10:5:log" takes 5 as the count and moves on to log;
  // "1:10:log" skips the count and keeps the default.
  std::size_t next = 2;
  if (next < p.size() && p[next] != "log") {
    const auto n = count(p[next]);
    if (!n)
      return fail(VaryFault::BadCount, "COUNT '" + std::string(p[next]) + "' is no whole number");
    if (*n == 0) return fail(VaryFault::ZeroCount, "COUNT must be at least 1");
    axis.count = *n;
    ++next;
  }
  if (next < p.size()) {
    if (p[next] != "log" || next + 1 < p.size())
      return fail(VaryFault::BadSpacing, "the last part can only be 'log'");
    axis.spacing = AxisSpacing::Log;
  }

  // The optional parts are already read at this point, so "1:10:x" is a BadCount for a range too,
  // not a RangeOnly.
  if (syntax == VarySyntax::Range) {
    if (p.size() > 2) return fail(VaryFault::RangeOnly, "a range is FROM:TO only");
    if (!(*from < *to)) return fail(VaryFault::EmptyRange, "a range needs FROM < TO");
    return VaryOption{*input, axis};
  }
  if (axis.spacing == AxisSpacing::Log) {
    if (*from <= 0 || *to <= 0) return fail(VaryFault::LogBound, "log needs FROM and TO above 0");
    if (*from > *to) return fail(VaryFault::LogDownwards, "log needs FROM <= TO");
  }
  // Equal bounds and a count of 1 must come together or not at all: "5:5:1" passes, "1:5:1" is
  // refused, and so is "5:5", whose count is the default 21.
  if ((*from == *to) != (axis.count == 1))
    return fail(VaryFault::SinglePoint, axis.count == 1 ? "COUNT 1 needs FROM equal to TO"
                                                        : "FROM equals TO: give COUNT 1");
  return VaryOption{*input, axis};
}

}  // namespace norvek
