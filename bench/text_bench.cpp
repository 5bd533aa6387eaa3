#include <benchmark/benchmark.h>

#include <cstdint>
#include <string_view>

#include "text/entry_parser.h"
#include "text/numeric_template.h"

namespace norvek {
namespace {

struct ResultField {
  std::string_view templateText;
  float value;
};

// The nine result fields with the default design's values.
constexpr ResultField kResults[] = {
    {"#####.##n", 28.9f},          {"#####.##n", 495.33f},      {"####.##k", 2.41f},
    {"####.##k", 43.84f},          {"###.##n", 2.89f},          {"z  =####.### ", 0.775f},
    {"fc =######## Hz", 331.626f}, {"fn =######## Hz", 206.1f}, {"-> Ts =####.### ms", 5.044f},
};

// One pass over the nine results, as one recomputation prints them.
void BM_formatTemplate(benchmark::State& state) {
  for (auto _ : state) {
    for (const ResultField& r : kResults) {
      benchmark::DoNotOptimize(formatTemplate(r.templateText, r.value));
    }
  }
  state.SetItemsProcessed(state.iterations() * std::size(kResults));
}
BENCHMARK(BM_formatTemplate);

// A double with a long exact expansion, as the fv line shows it.
void BM_formatTemplateDouble(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(formatTemplate("1. fv =######.#### MHz   (VCO)", 500.0125));
  }
}
BENCHMARK(BM_formatTemplateDouble);

void BM_formatTemplateInteger(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(formatTemplate("N = ########", std::int32_t{40000}));
  }
}
BENCHMARK(BM_formatTemplateInteger);

struct TypedLine {
  std::string_view line;
  EntryType type;
};

constexpr TypedLine kLines[] = {
    {"500", EntryType::Double},     {"12.5", EntryType::Double},   {"11.8", EntryType::Single},
    {"1 500", EntryType::Single},   {"2.5e-3", EntryType::Single}, {"40000", EntryType::Integer},
    {"&HFFFF", EntryType::Integer}, {"1,5", EntryType::Double},
};

void BM_parseEntry(benchmark::State& state) {
  for (auto _ : state) {
    for (const TypedLine& l : kLines) benchmark::DoNotOptimize(parseEntry(l.line, l.type));
  }
  state.SetItemsProcessed(state.iterations() * std::size(kLines));
}
BENCHMARK(BM_parseEntry);

}  // namespace
}  // namespace norvek
