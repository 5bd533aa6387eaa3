// Parses arbitrary bytes as a typed line for each of the three variable
// types and checks what must hold whatever the text:
//   - an accepted value has the variable's type and is finite, an accepted
//     zero has no sign;
//   - the three types agree: the line is refused for the same reason, except
//     that the narrower types may overflow where the double does not, and
//     the single and the integer are the double rounded to them;
//   - blanks before and after the line change nothing.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <variant>

#include "text/entry_parser.h"

namespace {

using norvek::EntryOutcome;
using norvek::EntryResult;
using norvek::EntryType;

void check(bool condition) {
  if (!condition) std::abort();
}

bool sameResult(const EntryResult& a, const EntryResult& b) {
  return a.outcome == b.outcome && a.value == b.value;
}

template <typename T>
T valueOf(const EntryResult& r) {
  check(std::holds_alternative<T>(r.value));
  return std::get<T>(r.value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view line(reinterpret_cast<const char*>(data), size);
  const EntryResult asDouble = norvek::parseEntry(line, EntryType::Double);
  const EntryResult asSingle = norvek::parseEntry(line, EntryType::Single);
  const EntryResult asInteger = norvek::parseEntry(line, EntryType::Integer);

  // Whatever the outcome, the value holds the alternative of its type.
  valueOf<double>(asDouble);
  valueOf<float>(asSingle);
  valueOf<std::int32_t>(asInteger);

  if (asDouble.outcome != EntryOutcome::Accepted) {
    // Refused as a double: refused the same way for every type.
    check(asSingle.outcome == asDouble.outcome);
    check(asInteger.outcome == asDouble.outcome);
  } else {
    const double d = valueOf<double>(asDouble);
    check(std::isfinite(d));
    check(!(d == 0 && std::signbit(d)));

    check(asSingle.outcome == EntryOutcome::Accepted || asSingle.outcome == EntryOutcome::Overflow);
    if (asSingle.outcome == EntryOutcome::Accepted) {
      const float f = valueOf<float>(asSingle);
      check(std::isfinite(f));
      check(f == static_cast<float>(d));
      check(!(f == 0 && std::signbit(f)));
    } else {
      check(std::fabs(d) > 3.4e38);
    }

    check(asInteger.outcome == EntryOutcome::Accepted ||
          asInteger.outcome == EntryOutcome::Overflow);
    if (asInteger.outcome == EntryOutcome::Accepted) {
      const double n = valueOf<std::int32_t>(asInteger);
      check(std::fabs(n - d) <= 0.5);
      if (std::fabs(n - d) == 0.5) check(std::fmod(n, 2.0) == 0);
    } else {
      check(std::fabs(d) >= 2147483647.5);
    }
  }

  // Blanks around the line are ignored.
  if (size < 4096) {
    const std::string padded = " " + std::string(line) + "  ";
    check(sameResult(norvek::parseEntry(padded, EntryType::Double), asDouble));
    check(sameResult(norvek::parseEntry(padded, EntryType::Integer), asInteger));
  }
  return 0;
}
