// Reads arbitrary bytes as a part value and checks what must hold whatever
// the text:
//   - a value read is finite;
//   - reading is a function of the text alone;
//   - a unit after the value changes nothing but the unit ("4.7nF" is
//     "4.7n");
//   - where the text is a plain decimal, each suffix p n u m k M reads
//     exactly as the decimal with the suffix's exponent ("4.7n" as
//     "4.7e-9"), and m and M are not confused;
//   - a figure's value (parseScaled) reads every value without a unit as
//     a part value does, and its own prefixes f and G by their exponents.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "analysis/numerics/engineering_value.h"

namespace {

// The value alone; the unit read beside it is checked by the table tests.
std::optional<double> parseEngineering(std::string_view text) {
  const auto read = norvek::analysis::parseEngineering(text);
  if (!read) return std::nullopt;
  return read->value;
}

void check(bool condition) {
  if (!condition) std::abort();
}

bool isPlainDecimal(std::string_view text) {
  int digits = 0;
  int points = 0;
  for (const char c : text) {
    if (c >= '0' && c <= '9') {
      ++digits;
    } else if (c == '.') {
      ++points;
    } else {
      return false;
    }
  }
  return digits > 0 && points <= 1;
}

struct Suffix {
  char letter;
  const char* exponent;
};

constexpr Suffix kSuffixes[] = {{'p', "e-12"}, {'n', "e-9"}, {'u', "e-6"},
                                {'m', "e-3"},  {'k', "e3"},  {'M', "e6"}};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::optional<double> value = parseEngineering(text);
  if (value) check(std::isfinite(*value));
  check(parseEngineering(std::string(text)) == value);

  if (value && size < 64) {
    const auto farads = norvek::analysis::parseEngineering(std::string(text) + 'F');
    check(!farads || farads->value == *value);
  }

  const auto part = norvek::analysis::parseEngineering(text);
  const std::optional<double> scaled = norvek::analysis::parseScaled(text);
  if (scaled) check(std::isfinite(*scaled));
  if (part && part->unit == norvek::analysis::PartUnit::None) check(scaled == part->value);

  if (isPlainDecimal(text) && size < 64) {
    check(value.has_value());
    for (const auto& [letter, exponent] : {std::pair{'f', "e-15"}, std::pair{'G', "e9"}})
      check(norvek::analysis::parseScaled(std::string(text) + letter) ==
            norvek::analysis::parseScaled(std::string(text) + exponent));
    for (const Suffix& suffix : kSuffixes) {
      const std::optional<double> suffixed = parseEngineering(std::string(text) + suffix.letter);
      const std::optional<double> exponent = parseEngineering(std::string(text) + suffix.exponent);
      check(suffixed == exponent);
    }
    if (*value != 0) {
      const std::optional<double> milli = parseEngineering(std::string(text) + 'm');
      const std::optional<double> mega = parseEngineering(std::string(text) + 'M');
      check(!milli || !mega || *milli < *mega);
    }
  }
  return 0;
}
