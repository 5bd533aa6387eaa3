// Parses arbitrary bytes as a --vary text, as a grid and as a range, and
// checks what must hold whatever the text:
//   - an accepted grid has a count of at least 1, finite ends, a single
//     value exactly when FROM == TO, and log spacing only on 0 < FROM <= TO;
//     its values start at FROM and end at TO;
//   - an accepted range has FROM < TO and is accepted as a grid too;
//   - a refusal quotes the text.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <variant>

#include "app/options/vary_option.h"

namespace {

void check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  using norvek::VaryOption;
  using norvek::VaryRefusal;
  const auto grid = norvek::parseVary(text);
  if (const auto* v = std::get_if<VaryOption>(&grid)) {
    const auto& a = v->axis;
    check(a.count >= 1);
    check(std::isfinite(a.from) && std::isfinite(a.to));
    check((a.from == a.to) == (a.count == 1));
    if (a.spacing == norvek::analysis::AxisSpacing::Log) check(a.from > 0 && a.from <= a.to);
    if (a.count <= 100000) {
      check(norvek::analysis::axisValue(a, 0) == a.from);
      check(norvek::analysis::axisValue(a, a.count - 1) == a.to);
    }
  } else {
    check(std::get<VaryRefusal>(grid).message.find(text) != std::string::npos);
  }
  const auto range = norvek::parseVary(text, norvek::VarySyntax::Range);
  if (const auto* v = std::get_if<VaryOption>(&range)) {
    check(v->axis.from < v->axis.to);
    check(std::holds_alternative<VaryOption>(grid) ||
          std::get<VaryRefusal>(grid).fault == norvek::VaryFault::SinglePoint);
  }
  return 0;
}
