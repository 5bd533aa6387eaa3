#include "app/options/unit_hint.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>

#include "analysis/numerics/engineering_value.h"
#include "calculation/calculation.h"

namespace norvek {
namespace {

enum class Quantity : std::uint8_t { Frequency, Gain, Current, Level, Angle, Other, None };

struct UnitWord {
  std::string_view word;
  Quantity quantity;
};

// The units a value may be written with, the longer before the shorter
// that ends them ("Hz/V" before "V").
constexpr std::array<UnitWord, 12> kUnitWords{{
    {"Hz/V", Quantity::Gain},
    {"degrees", Quantity::Angle},
    {"deg", Quantity::Angle},
    {"°", Quantity::Angle},
    {"Hz", Quantity::Frequency},
    {"dB", Quantity::Level},
    {"ohm", Quantity::Other},
    {"Ω", Quantity::Other},
    {"A", Quantity::Current},
    {"V", Quantity::Other},
    {"F", Quantity::Other},
    {"s", Quantity::Other},
}};

// Significant digits of a suggested number: enough for any input, few
// enough that 100u A in mA reads 0.1, not 0.10000000000000002.
constexpr int kSuggestedDigits = 12;

bool endsWithWord(std::string_view text, std::string_view word) {
  if (text.size() < word.size()) return false;
  const std::string_view end = text.substr(text.size() - word.size());
  // A single letter keeps its case (m is milli, M mega); a word does not.
  if (word.size() == 1) return end == word;
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
  return std::equal(end.begin(), end.end(), word.begin(), word.end(),
                    [&](char a, char b) { return lower(a) == lower(b); });
}

struct Written {
  double value;  // in the unit's own terms: Hz, A, Hz/V, dB, degrees
  Quantity quantity;
  bool scaled;  // a prefix or a unit was written
};

// A number with a prefix and a unit, "50k", "2.4 GHz", "100uA", "45°".
std::optional<Written> readWritten(std::string_view typed) {
  std::string text;
  for (const char c : typed)
    if (c != ' ') text += c;
  Written written{0, Quantity::None, false};
  for (const UnitWord& unit : kUnitWords) {
    if (!endsWithWord(text, unit.word)) continue;
    text.resize(text.size() - unit.word.size());
    written.quantity = unit.quantity;
    written.scaled = true;
    break;
  }
  const std::optional<double> value = analysis::parseScaled(text);
  if (!value || !std::isfinite(*value)) return std::nullopt;
  double plain = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), plain);
  if (error != std::errc{} || end != text.data() + text.size()) written.scaled = true;
  written.value = *value;
  return written;
}

// The number `value` in `input`'s unit, as the entry would take it.
std::optional<std::string> inInputUnit(InputId input, double value, double scale) {
  const double number = value / scale;
  if (!std::isfinite(number)) return std::nullopt;
  if (input == InputId::N && number != std::floor(number)) return std::nullopt;
  std::array<char, 40> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), number,
                                    std::chars_format::general, kSuggestedDigits);
  std::string text(buffer.data(), result.ptr);
  if (readInputText({input, text}).outcome != EntryOutcome::Accepted) return std::nullopt;
  return text;
}

}  // namespace

std::optional<std::string> unitHint(std::string_view option, InputId id, std::string_view text) {
  const std::optional<Written> written = readWritten(text);
  if (!written || !written->scaled) return std::nullopt;
  const Input& in = input(id);
  // The screen's own unit read the same way: "kHz" is 1e3 Hz.
  const std::optional<Written> unit = readWritten("1" + std::string(in.unit));
  const std::string said =
      in.unit.empty()
          ? std::string(in.name) + " is typed as a whole number, as on the screen"
          : std::string(in.name) + " is typed in " + std::string(in.unit) + ", as on the screen";
  if (!unit) return said;
  const bool sameKind = written->quantity == Quantity::None || written->quantity == unit->quantity;
  const std::optional<std::string> number =
      sameKind ? inInputUnit(id, written->value, unit->value) : std::nullopt;
  return number ? said + ": " + std::string(option) + " " + *number : said;
}

}  // namespace norvek
