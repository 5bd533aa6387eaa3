#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "base/decimal_to_extended.h"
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

// Typed values as the parser hands them on, 0.digits × 10^exponent: the
// default design's inputs and one pasted 40-digit text.
struct TypedDecimal {
  std::string_view digits;
  std::int64_t exponent;
};

constexpr TypedDecimal kTypical[] = {
    {"5", 3}, {"125", 2}, {"118", 2},   {"25", -2}, {"4", 5},
    {"2", 1}, {"45", 2},  {"43392", 3}, {"775", 0}, {"3316", 3},
};
constexpr TypedDecimal kLong[] = {{"1249574372830507059006777126755648488039", 4}};

template <std::size_t N>
void decimalToDouble(benchmark::State& state, const TypedDecimal (&texts)[N]) {
  for (auto _ : state) {
    for (const TypedDecimal& t : texts) {
      benchmark::DoNotOptimize(extendedToDouble(decimalToExtended(t.digits, t.exponent)));
    }
  }
  state.SetItemsProcessed(state.iterations() * N);
}

// The C library's conversion of the same values, as integer digits and an
// exponent, then the cast to double: on x87 the same result.
template <std::size_t N>
void strtoldToDouble(benchmark::State& state, const TypedDecimal (&texts)[N]) {
  std::string written[N];
  for (std::size_t i = 0; i < N; ++i) {
    written[i] =
        std::string(texts[i].digits) + 'e' +
        std::to_string(texts[i].exponent - static_cast<std::int64_t>(texts[i].digits.size()));
  }
  for (auto _ : state) {
    for (const std::string& text : written) {
      benchmark::DoNotOptimize(static_cast<double>(std::strtold(text.c_str(), nullptr)));
    }
  }
  state.SetItemsProcessed(state.iterations() * N);
}

void BM_decimalToDouble(benchmark::State& state) {
  decimalToDouble(state, kTypical);
}
BENCHMARK(BM_decimalToDouble);
void BM_strtoldToDouble(benchmark::State& state) {
  strtoldToDouble(state, kTypical);
}
BENCHMARK(BM_strtoldToDouble);
void BM_decimalToDoubleLong(benchmark::State& state) {
  decimalToDouble(state, kLong);
}
BENCHMARK(BM_decimalToDoubleLong);
void BM_strtoldToDoubleLong(benchmark::State& state) {
  strtoldToDouble(state, kLong);
}
BENCHMARK(BM_strtoldToDoubleLong);

}  // namespace
}  // namespace norvek
