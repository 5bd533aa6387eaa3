// Parses arbitrary bytes as a noise table, as a list and as a CSV text, and
// checks what must hold whatever the text:
//   - an accepted table is a valid one: at least one point, offsets finite,
//     positive and increasing, levels finite; its extra columns, if any,
//     start on a line of the text;
//   - a refusal names the table as a whole only when it is empty, and else
//     an entry or line that is in the text;
//   - a table that is accepted can be evaluated at any offset (where a
//     sanitizer runs, without undefined behaviour).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <variant>

#include "analysis/noise/noise_table.h"

namespace {

void check(bool condition) {
  if (!condition) std::abort();
}

void checkParse(const norvek::analysis::TableParse& parsed, std::size_t pieces) {
  using norvek::analysis::TableFault;
  using norvek::analysis::TablePoints;
  using norvek::analysis::TableRefusal;
  if (const auto* table = std::get_if<TablePoints>(&parsed)) {
    check(!norvek::analysis::tableRefusal(table->points));
    check(table->extraColumnsLine <= pieces);
    const norvek::analysis::NoiseTable levels(table->points, -20);
    double sum = 0;
    for (const double f : {1e-3, 1.0, 1e4, 1e12}) sum += levels.level(f);
    static_cast<void>(sum);
    return;
  }
  const auto& refusal = std::get<TableRefusal>(parsed);
  check((refusal.fault == TableFault::Empty) == (refusal.entry == 0));
  check(refusal.entry <= pieces);
  check(!norvek::analysis::describe(refusal.fault).empty());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto count = [&](char separator) {
    return static_cast<std::size_t>(std::ranges::count(text, separator)) + 1;
  };
  checkParse(norvek::analysis::parseTableList(text), count(','));
  checkParse(norvek::analysis::parseTableCsv(text), count('\n'));
  return 0;
}
