#include "app/options/variation_options.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <variant>

#include "app/options/corners_option.h"
#include "app/options/file_extension.h"
#include "app/options/requirement_option.h"
#include "app/options/tolerance_option.h"
#include "app/options/usage_error.h"

namespace norvek {
namespace {

// More threads than this is a typing error, not a machine.
constexpr std::uint64_t kMaxThreads = 1024;

std::string quoted(std::string_view option, std::string_view text) {
  return std::string(option) + " " + std::string(text) + ": ";
}

// A whole number in decimal digits alone; nothing for any other text or a
// value past 64 bits.
std::optional<std::uint64_t> readWhole(std::string_view text) {
  if (text.empty() || std::ranges::any_of(text, [](char c) { return c < '0' || c > '9'; }))
    return std::nullopt;
  std::uint64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::vector<analysis::CornerRange> readCorners(const std::optional<std::string>& text) {
  if (!text) return {};
  auto parsed = parseCorners(*text);
  if (auto* error = std::get_if<CornersError>(&parsed))
    throw UsageError(quoted("--corners", *text) + error->message);
  return std::get<std::vector<analysis::CornerRange>>(std::move(parsed));
}

std::size_t readSamples(const std::optional<std::string>& text) {
  if (!text) return static_cast<std::size_t>(kDefaultSamples);
  const std::optional<std::uint64_t> n = readWhole(*text);
  if (!n) throw UsageError(quoted("--samples", *text) + "not a whole number of samples");
  const auto clamped = static_cast<std::int64_t>(
      std::min<std::uint64_t>(*n, std::numeric_limits<std::int64_t>::max()));
  if (const std::optional<ToleranceError> error = checkSampleCount(clamped))
    throw UsageError(quoted("--samples", *text) + error->message);
  return static_cast<std::size_t>(*n);
}

std::optional<ToleranceRequest> readTolerance(const VariationOptions& o) {
  if (!o.tolerance) {
    const struct {
      std::string_view name;
      bool given;
    } runOptions[] = {{"--samples", o.samples.has_value()},
                      {"--distribution", o.distribution.has_value()},
                      {"--seed", o.seed.has_value()},
                      {"--require", !o.requirements.empty()},
                      {"--histogram", o.histogram.has_value()}};
    for (const auto& option : runOptions) {
      if (option.given)
        throw UsageError(std::string(option.name) +
                         " applies to the Monte Carlo run: add --tolerance (e.g. C=5%,R=1%)");
    }
    return std::nullopt;
  }
  ToleranceRequest t;
  t.text = *o.tolerance;
  auto parsed = parseTolerance(*o.tolerance);
  if (auto* error = std::get_if<ToleranceError>(&parsed))
    throw UsageError(quoted("--tolerance", *o.tolerance) + error->message);
  t.tolerances = analysis::partTolerances(std::get<std::vector<analysis::ToleranceEntry>>(parsed));
  t.samples = readSamples(o.samples);
  if (o.distribution) {
    const auto d = analysis::parseDistribution(*o.distribution);
    if (!d) throw UsageError(quoted("--distribution", *o.distribution) + "not uniform or normal");
    t.distribution = *d;
  }
  if (o.seed) {
    const std::optional<std::uint64_t> seed = readWhole(*o.seed);
    if (!seed)
      throw UsageError(quoted("--seed", *o.seed) + "not a whole number from 0 to 2^64 − 1");
    t.seed = *seed;
  }
  t.requirements = readRequirements(o.requirements);
  return t;
}

std::optional<HistogramTarget> readHistogram(const std::optional<std::string>& path) {
  if (!path) return std::nullopt;
  if (hasExtension(*path, ".png")) return HistogramTarget{*path, true};
  if (hasExtension(*path, ".svg")) return HistogramTarget{*path, false};
  throw UsageError(quoted("--histogram", *path) + "the file name must end in .svg or .png");
}

}  // namespace

void addVariationOptions(OptionSet& set, VariationOptions& o) {
  addTextOption(set, "--corners", o.corners,
                "analyse at the extremes of kv, ip, n, fr, in % of nominal (kv=-30%:+20%,ip=±10%)",
                "LIST");
  addTextOption(set, "--tolerance", o.tolerance,
                "Monte Carlo over part tolerances in %: C, R or one part (C=5%,R=1%,C1=2%)",
                "LIST");
  addTextOption(set, "--samples", o.samples, "Monte Carlo samples, 1 to 1000000 (10000)", "N");
  addTextOption(set, "--distribution", o.distribution,
                "uniform within ±tol, or normal with tol = 3σ (uniform)", "NAME");
  addTextOption(set, "--seed", o.seed, "seed of the random streams, a whole number (1)", "S");
  set.options.push_back({"--require", "CONSTRAINT",
                         "constraints of the yield, figure <= or >= value in SI units with "
                         "prefixes (PM>=40 lock<=650u)",
                         OptionForm::List,
                         [&o](const std::string& text) { o.requirements.push_back(text); }});
  addTextOption(set, "--histogram", o.histogram,
                "write the Monte Carlo figures' histograms, .svg or .png", "FILE");
  addTextOption(set, "--threads", o.threads, "threads of the runs (every core)", "N");
  addTextOption(set, "--spice", o.spice, "write the networks as a SPICE netlist", "FILE");
}

unsigned readThreads(const std::optional<std::string>& text) {
  if (!text) return 0;
  const std::optional<std::uint64_t> n = readWhole(*text);
  if (!n || *n == 0 || *n > kMaxThreads)
    throw UsageError(quoted("--threads", *text) + "not a whole number from 1 to " +
                     std::to_string(kMaxThreads));
  return static_cast<unsigned>(*n);
}

VariationRequest readVariationRequest(const VariationOptions& options,
                                      const std::vector<std::string>& otherFiles) {
  VariationRequest r;
  r.corners = readCorners(options.corners);
  r.tolerance = readTolerance(options);
  r.histogram = readHistogram(options.histogram);
  r.spice = options.spice;
  r.threads = readThreads(options.threads);
  const struct {
    std::string_view option;
    const std::string* path;
  } written[] = {{"--histogram", r.histogram ? &r.histogram->path : nullptr},
                 {"--spice", r.spice ? &*r.spice : nullptr}};
  for (const auto& w : written) {
    if (!w.path) continue;
    if (std::ranges::find(otherFiles, *w.path) != otherFiles.end())
      throw UsageError(quoted(w.option, *w.path) + "another option reads or writes that file");
  }
  if (r.histogram && r.spice && r.histogram->path == *r.spice)
    throw UsageError("--histogram and --spice name the same file " + *r.spice);
  return r;
}

}  // namespace norvek
