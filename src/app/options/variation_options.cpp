/*
 * Turns the command line's corner, tolerance, histogram, thread and netlist options into one
 * VariationRequest. addVariationOptions ties each option to a field of VariationOptions and to the
 * reader that checks its text; readVariationRequest then combines the fields, fills in defaults
 * and applies the rules that span several options. The readers defined here share one contract:
 * they return a usable value or throw a UsageError that begins with refusalOf for the option and
 * its text. A reader sees only its own text, so tests of one option against another belong in the
 * second stage.
 */
#include "app/options/variation_options.h"

#include <algorithm>
#include <limits>
#include <variant>

#include "app/options/corners_option.h"
#include "app/options/file_extension.h"
#include "app/options/option_readers.h"
#include "app/options/requirement_option.h"
#include "app/options/tolerance_option.h"
#include "app/options/usage_error.h"

namespace norvek {
namespace {

std::vector<analysis::CornerRange> readCorners(std::string_view option, const std::string& text) {
  auto parsed = parseCorners(text);
  if (auto* refusal = std::get_if<CornersRefusal>(&parsed))
    throw UsageError(refusalOf(option, text) + refusal->message);
  return std::get<std::vector<analysis::CornerRange>>(std::move(parsed));
}

GivenTolerance readTolerances(std::string_view option, const std::string& text) {
  auto parsed = parseTolerance(text);
  if (auto* refusal = std::get_if<ToleranceRefusal>(&parsed))
    throw UsageError(refusalOf(option, text) + refusal->message);
  return {text, analysis::partTolerances(std::get<std::vector<analysis::ToleranceEntry>>(parsed))};
}

std::size_t readSamples(std::string_view option, const std::string& text) {
  const std::optional<std::uint64_t> n = readWhole(text);
  if (!n) throw UsageError(refusalOf(option, text) + "not a whole number of samples");
  // The check is made on a signed 64-bit count, and a plain cast of a number above 2^63 − 1 would
  // turn negative. Clamping keeps it a huge positive count: 2^64 − 1 is checked as 2^63 − 1, while
  // 5000 passes unchanged.
  const auto clamped = static_cast<std::int64_t>(
      std::min<std::uint64_t>(*n, std::numeric_limits<std::int64_t>::max()));
  if (const std::optional<ToleranceRefusal> refusal = checkSampleCount(clamped))
    throw UsageError(refusalOf(option, text) + refusal->message);
  return static_cast<std::size_t>(*n);
}

analysis::Distribution readDistribution(std::string_view option, const std::string& text) {
  const auto d = analysis::parseDistribution(text);
  if (!d) throw UsageError(refusalOf(option, text) + "not uniform or normal");
  return *d;
}

std::uint64_t readSeed(std::string_view option, const std::string& text) {
  const std::optional<std::uint64_t> seed = readWhole(text);
  if (!seed) throw UsageError(refusalOf(option, text) + "not a whole number from 0 to 2^64 − 1");
  return *seed;
}

HistogramTarget readHistogram(std::string_view option, const std::string& path) {
  if (hasExtension(path, ".png")) return HistogramTarget{path, true};
  if (hasExtension(path, ".svg")) return HistogramTarget{path, false};
  throw UsageError(refusalOf(option, path) + "the file name must end in .svg or .png");
}

std::optional<ToleranceRequest> readTolerance(const VariationOptions& o) {
  if (!o.tolerance) {
    // Without --tolerance there is no run for these options to act on, so the first one given, in
    // this array's order, is refused: --seed with --samples complains about --samples. A new
    // option of the Monte Carlo run needs an entry here, or it would be ignored silently.
    const struct {
      std::string_view name;
      bool given;
    } runOptions[] = {{"--samples", o.samples.given()},
                      {"--distribution", o.distribution.given()},
                      {"--seed", o.seed.given()},
                      {"--require", o.requirements.given()},
                      {"--histogram", o.histogram.given()}};
    for (const auto& option : runOptions) {
      if (option.given)
        throw UsageError(std::string(option.name) +
                         " applies to the Monte Carlo run: add --tolerance (e.g. C=5%,R=1%)");
    }
    return std::nullopt;
  }
  ToleranceRequest t;
  t.text = o.tolerance->text;
  t.tolerances = o.tolerance->tolerances;
  // Defaults are held in two places: the sample count comes from kDefaultSamples, while the
  // distribution and the seed keep the initial values of ToleranceRequest. The help texts in
  // addVariationOptions spell the defaults out as literals and have to be changed with them.
  t.samples = o.samples ? *o.samples : static_cast<std::size_t>(kDefaultSamples);
  if (o.distribution) t.distribution = *o.distribution;
  if (o.seed) t.seed = *o.seed;
  t.requirements = o.requirements.values();
  return t;
}

}  // namespace

void addVariationOptions(OptionSet& set, VariationOptions& o) {
  addValue(set,
           {"--corners", "LIST",
            "analyse at the extremes of kv, ip, n, fr, in % of nominal, e.g. kv=-30%:+20%,ip=±10%"},
           o.corners, readCorners);
  addValue(set,
           {"--tolerance", "LIST",
            "Monte Carlo over part tolerances in %: C, R or one part, e.g. C=5%,R=1%,C1=2%"},
           o.tolerance, readTolerances);
  addValue(set, {"--samples", "N", "Monte Carlo samples, 1 to 1000000 (default 10000)"}, o.samples,
           readSamples);
  addValue(
      set,
      {"--distribution", "NAME", "uniform within ±tol, or normal with tol = 3σ (default uniform)"},
      o.distribution, readDistribution,
      {std::string(analysis::distributionName(analysis::Distribution::Uniform)),
       std::string(analysis::distributionName(analysis::Distribution::Normal))});
  addValue(set, {"--seed", "S", "seed of the random streams, a whole number (default 1)"}, o.seed,
           readSeed);
  addList(set,
          {"--require", "CONSTRAINT",
           "constraints of the yield, figure <= or >= value in SI units with prefixes, e.g. "
           "PM>=40 lock<=650u"},
          o.requirements, readRequirement);
  offerValueStarts(set, figureNames(true));
  addValue(set, {"--histogram", "FILE", "write the Monte Carlo figures' histograms, .svg or .png"},
           o.histogram, readHistogram);
  addValue(set, {"--threads", "N", "threads of the runs (default every core)"}, o.threads,
           readThreads);
  addValue(set, {"--spice", "FILE", "write the networks as a SPICE netlist"}, o.spice, readText);
}

VariationRequest readVariationRequest(const VariationOptions& options,
                                      const std::vector<std::string>& otherFiles) {
  VariationRequest r;
  if (options.corners) r.corners = *options.corners;
  // Comes before the file names are compared, so --histogram without --tolerance is reported as
  // such even if its file name clashes too. Past this line a histogram in the request implies a
  // tolerance.
  r.tolerance = readTolerance(options);
  r.histogram = options.histogram.optional();
  r.spice = options.spice.optional();
  r.threads = threadCount(options.threads);
  // The pointers refer into r, so r.histogram and r.spice must be set before this table and left
  // alone while it is in use. A null path marks an option that was not given.
  const struct {
    std::string_view option;
    const std::string* path;
  } written[] = {{"--histogram", r.histogram ? &r.histogram->path : nullptr},
                 {"--spice", r.spice ? &*r.spice : nullptr}};
  for (const auto& w : written) {
    if (!w.path) continue;
    if (std::ranges::find(otherFiles, *w.path) != otherFiles.end())
      throw UsageError(refusalOf(w.option, *w.path) + "another option reads or writes that file");
  }
  // The loop tests each output only against otherFiles, so the two outputs are compared with each
  // other here.
  if (r.histogram && r.spice && r.histogram->path == *r.spice)
    throw UsageError("--histogram and --spice name the same file " + *r.spice);
  return r;
}

}  // namespace norvek
