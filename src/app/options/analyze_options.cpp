/*
 * Declares the options of the analysis and turns what was typed into a checked request, in two
 * stages. analyzeOptionSet ties the options to the fields of an AnalyzeOptions and to readers that
 * check one value at a time; readAnalyzeRequest then checks the values against one another and
 * fills in what was left out. The option set keeps a reference to the AnalyzeOptions, so that
 * object must stay alive while the set is in use. Both stages walk kPartOptions, so an index means
 * the same part in each. Values that cannot be used end in a UsageError.
 */
#include "app/options/analyze_options.h"

#include <algorithm>
#include <utility>

#include "analysis/numerics/engineering_value.h"
#include "analysis/outcome/figure_text.h"
#include "app/options/file_extension.h"
#include "app/options/option_readers.h"
#include "app/options/usage_error.h"

namespace norvek {
namespace {

using analysis::ESeries;
using analysis::Fit;
using analysis::Network;
using analysis::PartUnit;

// Indexed by NetworkSource: readSource casts a position in this table to the enum and sourceName
// casts back, so the order must match the enumerators. "gamma" stands at index 2, the value of
// NetworkSource::Gamma.
constexpr std::array<std::string_view, 4> kSourceNames = {"classic", "exact", "gamma", "given"};

// Ties a part option to the Network member it fills and the unit it accepts. The member pointer
// lets one loop in readGiven fill all five parts.
struct PartOption {
  std::string_view name;
  double Network::*member;
  std::string_view what;
  PartUnit unit;
};

// In the order of the calculator's results.
constexpr std::array<PartOption, 5> kPartOptions{{
    {"--c1", &Network::C1, "C1 of the given network, F, e.g. 4.7n", PartUnit::Farad},
    {"--c2", &Network::C2, "C2 of the given network, F", PartUnit::Farad},
    {"--r2", &Network::R2, "R2 of the given network, Ω, e.g. 1.5k", PartUnit::Ohm},
    {"--c3", &Network::C3, "C3 of the given network, F", PartUnit::Farad},
    {"--r3", &Network::R3, "R3 of the given network, Ω", PartUnit::Ohm},
}};

// Broken by hand: the help prints a footer as it is.
constexpr std::string_view kAnalyzeNotes =
    "Loads the parameter file and applies the value options as calc does, then\n"
    "analyses each network in its loop: crossover, margins, closed loop, the\n"
    "reference, the poles and the lock time beside the calculator's Ts. Networks:\n"
    "classic (the calculator's own), exact (its rules solved for fc = B and ph),\n"
    "gamma (optimal gamma, C3 free), given (the five part options). Part values\n"
    "take the prefixes p n u m k M (K for k), also in place of the point (4k7),\n"
    "and a unit of their own kind: F, ohm, R or Ω (4.7nF, 15kohm, 2R2). No\n"
    "rounding unless asked: --round alone rounds with both fits, --fit alone to\n"
    "E12/E24. The plots show the first network that can be analysed. Any noise\n"
    "option adds the phase noise of every network: each source shaped by the\n"
    "loop, R2 and R3 always, integrated over the band to the rms phase error and\n"
    "jitter, and with --leakage the reference spurs. A table is a list of\n"
    "offset:dBc points (10k:-90,1M:-137) or a CSV file of offset,dBc rows; a\n"
    "value with a colon is a list unless a file of that name exists. Exit\n"
    "status: 0 when the analysis ran, 1 on a run-time error, 2 on a usage error;\n"
    "nothing is written on a usage error.";

// Why a value with the unit `written` is refused where `wanted` is asked for.
std::string wrongUnit(PartUnit written, PartUnit wanted) {
  const auto unitOf = [](PartUnit u) {
    if (u == PartUnit::None) return analysis::kRatio;
    return u == PartUnit::Ohm ? analysis::kOhms : analysis::kFarads;
  };
  return analysis::wrongUnitText(unitOf(written), "this option", unitOf(wanted),
                                 wanted == PartUnit::Farad ? "4.7n, 4.7nF" : "1.5k, 1k5, 15kohm");
}

// A number with an optional prefix, at least `minimum` (or above it, when
// `strictly`), with no unit or the one of `unit`: a resistance given to a
// capacitor is refused, not read by its number alone.
double readNumber(std::string_view option, const std::string& text, double minimum, bool strictly,
                  std::string_view what, PartUnit unit = PartUnit::None) {
  const std::optional<analysis::EngineeringValue> value = analysis::parseEngineering(text);
  // The unit is tested before the range, so 15kohm given to --c1 is refused for its unit. A number
  // without a unit passes for every option, while an option that wants none, such as --gamma,
  // refuses any unit that is written.
  if (value && value->unit != PartUnit::None && value->unit != unit)
    throw UsageError(refusalOf(option, text) + wrongUnit(value->unit, unit));
  // `strictly` makes the lower limit exclusive: with a minimum of 0, readPositive refuses 0 and
  // readMinimumC3 takes it.
  if (!value || value->value < minimum || (strictly && value->value == minimum))
    throw UsageError(refusalOf(option, text) + std::string(what));
  return value->value;
}

NetworkSource readSource(std::string_view option, const std::string& name) {
  const auto found = std::ranges::find(kSourceNames, name);
  if (found == kSourceNames.end())
    throw UsageError(refusalOf(option, name) + "not one of classic, exact, gamma, given");
  return static_cast<NetworkSource>(found - kSourceNames.begin());
}

// The networks in the order asked for, each once; classic when none is.
std::vector<NetworkSource> readSources(const OptionValues<NetworkSource>& given) {
  std::vector<NetworkSource> sources;
  // Searching the result keeps the order typed, which a sorted set would lose: gamma, classic,
  // gamma becomes gamma, classic.
  for (const NetworkSource source : given.values())
    if (std::ranges::find(sources, source) == sources.end()) sources.push_back(source);
  if (sources.empty()) sources.push_back(NetworkSource::Classic);
  return sources;
}

bool wants(const std::vector<NetworkSource>& sources, NetworkSource source) {
  return std::ranges::find(sources, source) != sources.end();
}

double readPositive(std::string_view option, const std::string& text) {
  return readNumber(option, text, 0, true, "not a positive number");
}

double readMinimumC3(std::string_view option, const std::string& text) {
  return readNumber(option, text, 0, false, "not a capacitance of 0 or more", PartUnit::Farad);
}

// Starts from the defaults of GammaOptions and overwrites only what was given. `wanted` tells
// whether the gamma network is among the sources.
analysis::GammaOptions readGamma(const AnalyzeOptions& o, bool wanted) {
  analysis::GammaOptions gamma;
  const struct {
    std::string_view name;
    bool given;
  } given[] = {
      {"--t31", o.t31.given()}, {"--gamma", o.gamma.given()}, {"--c3-min", o.c3Min.given()}};
  // An option that would have no effect is refused rather than ignored. When several are given,
  // the message names the first in the order of this table, not of the command line.
  for (const auto& option : given) {
    if (option.given && !wanted)
      throw UsageError(std::string(option.name) +
                       " applies to the gamma network: add --network gamma");
  }
  if (o.t31) gamma.t31 = *o.t31;
  if (o.gamma) gamma.gamma = *o.gamma;
  if (o.c3Min) gamma.c3Min = *o.c3Min;
  return gamma;
}

// Returns the network when it is wanted and complete, and nothing when it is not wanted and no
// part was given. Parts without the network, or the network without all its parts, are usage
// errors.
std::optional<Network> readGiven(const AnalyzeOptions& o, bool wanted) {
  std::string missing;
  Network n;
  for (std::size_t i = 0; i < kPartOptions.size(); ++i) {
    const PartOption& part = kPartOptions[i];
    if (!o.parts[i]) {
      // Missing parts are gathered rather than refused one by one, so a single message names them
      // all: with only --c1 and --r2 given it ends in "--c2, --c3, --r3".
      missing += (missing.empty() ? "" : ", ") + std::string(part.name);
      continue;
    }
    if (!wanted)
      throw UsageError(std::string(part.name) +
                       " is a part of the given network: add --network given");
    n.*part.member = *o.parts[i];
  }
  // Without the network, getting this far means that no part was given and `missing` lists all
  // five. This return must therefore stand before the test of `missing`.
  if (!wanted) return std::nullopt;
  if (!missing.empty())
    throw UsageError("--network given needs all five parts; missing " + missing);
  return n;
}

RoundSeries readRoundSeries(std::string_view option, const std::string& text) {
  // In E12/E24 the slash is at 3, which leaves E12 before it and E24 after it. Without a slash the
  // first piece is the whole text and the resistor series stays empty, so a lone E12 is refused
  // below.
  const std::size_t slash = text.find('/');
  const auto caps = analysis::parseSeries(std::string_view(text).substr(0, slash));
  const auto resistors = slash == std::string::npos
                             ? std::nullopt
                             : analysis::parseSeries(std::string_view(text).substr(slash + 1));
  if (!caps || !resistors)
    throw UsageError(refusalOf(option, text) +
                     "not CAPACITORS/RESISTORS, each of E6, E12, E24, E96 (e.g. E12/E24)");
  return {*caps, *resistors};
}

Fit readFit(std::string_view option, const std::string& name) {
  const std::optional<Fit> fit = analysis::parseFit(name);
  if (!fit) throw UsageError(refusalOf(option, name) + "not nearest or best");
  return *fit;
}

Rounding readRounding(const AnalyzeOptions& o) {
  Rounding r;
  // The cast selects the RoundSeries base, so the assignment replaces both series and leaves
  // `fits` alone. Without --round the base keeps its defaults, E12 and E24, which is what --fit
  // alone relies on.
  if (o.round) static_cast<RoundSeries&>(r) = *o.round;
  for (const Fit fit : o.fits.values())
    if (std::ranges::find(r.fits, fit) == r.fits.end()) r.fits.push_back(fit);
  // An empty list of fits means no rounding, so both are filled in only when --round was given.
  // This has to follow the loop, or --round with --fit best would round with nearest as well.
  if (o.round && r.fits.empty()) r.fits = {Fit::Nearest, Fit::Best};
  return r;
}

// The reader of a plot option of `kind`.
auto plotReader(PlotKind kind) {
  // The kind is captured by value because the reader runs during parsing, long after plotReader
  // has returned.
  return [kind](std::string_view option, const std::string& path) {
    return readPlotTarget(kind, option, path);
  };
}

std::vector<std::string> networkChoices() {
  return {kSourceNames.begin(), kSourceNames.end()};
}

// Every CAPS/RESISTORS pair of series.
std::vector<std::string> roundChoices() {
  std::vector<std::string> pairs;
  for (const ESeries caps : analysis::kAllSeries) {
    for (const ESeries resistors : analysis::kAllSeries)
      pairs.push_back(std::string(analysis::seriesName(caps)) + "/" +
                      std::string(analysis::seriesName(resistors)));
  }
  return pairs;
}

std::vector<std::string> fitChoices() {
  std::vector<std::string> names;
  for (const Fit fit : analysis::kAllFits) names.emplace_back(analysis::fitName(fit));
  return names;
}

}  // namespace

// The option's name is kept beside the path so that a later clash between two plots can name both
// options. The format starts as SVG and changes only for a .png name.
PlotTarget readPlotTarget(PlotKind kind, std::string_view option, const std::string& path) {
  PlotTarget target{kind, std::string(option), path, PlotFormat::Svg};
  if (hasExtension(path, ".png")) {
    target.format = PlotFormat::Png;
  } else if (!hasExtension(path, ".svg")) {
    throw UsageError(refusalOf(option, path) + "the file name must end in .svg or .png");
  }
  return target;
}

std::string_view sourceName(NetworkSource source) {
  return kSourceNames[static_cast<std::size_t>(source)];
}

OptionSet analyzeOptionSet(AnalyzeOptions& options) {
  OptionSet set;
  set.footer = std::string(kAnalyzeNotes);
  addValueOptions(set, options.values, "the parameter file to load");
  addList(set,
          {"--network", "NAME",
           "classic, exact, gamma or given; several may be given (default classic)"},
          options.networks, readSource, networkChoices());
  addValue(set, {"--t31", "X", "gamma network: T3/T1 (default 0.6)"}, options.t31, readPositive);
  addValue(set, {"--gamma", "X", "gamma network: gamma (default 1)"}, options.gamma, readPositive);
  addValue(set, {"--c3-min", "C", "gamma network: warn below this C3, F (default 100p)"},
           options.c3Min, readMinimumC3);
  // Registers the parts by index, so options.parts[i] holds the part that readGiven looks up at
  // the same i.
  for (std::size_t i = 0; i < kPartOptions.size(); ++i) {
    const PartOption& part = kPartOptions[i];
    addValue(
        set, {part.name, part.unit == PartUnit::Farad ? "C" : "R", part.what}, options.parts[i],
        [unit = part.unit](std::string_view option, const std::string& text) {
          // A part has to be above 0, unlike the limit of --c3-min, which may be 0.
          return readNumber(option, text, 0, true, "not a positive value (e.g. 4.7n, 1.5k)", unit);
        });
  }
  addValue(set,
           {"--round", "SERIES/SERIES",
            "capacitor/resistor series, of E6 E12 E24 E96 (default E12/E24 with --fit alone)"},
           options.round, readRoundSeries, roundChoices());
  addList(set, {"--fit", "FIT", "nearest, best (default both, with --round alone)"}, options.fits,
          readFit, fitChoices());
  addValue(set, {"--bode", "FILE", "write the Bode plot, .svg or .png"}, options.bode,
           plotReader(PlotKind::Bode));
  addValue(set, {"--step", "FILE", "write the lock-time plot, .svg or .png"}, options.step,
           plotReader(PlotKind::Step));
  addNoiseOptions(set, options.noise);
  addValue(set, {"--noise-plot", "FILE", "write the phase-noise plot, .svg or .png"},
           options.noisePlot, plotReader(PlotKind::Noise));
  addVariationOptions(set, options.variation);
  // A flag has no value to read, so the callback ignores its string and sets the field through the
  // captured reference.
  set.options.push_back({"--json", "", "print one JSON object instead of the table",
                         OptionForm::Flag,
                         [&options](const std::string&) { options.json = true; }});
  return set;
}

// The pointers lead into this request's own optionals, so they hold only while the request stays
// alive and its plots are not reset.
std::vector<const PlotTarget*> AnalyzeRequest::plots() const {
  std::vector<const PlotTarget*> all;
  for (const auto* plot : {&bode, &step, &noisePlot})
    if (*plot) all.push_back(&**plot);
  return all;
}

// The order of the steps matters: the sources are read first because readGamma and readGiven ask
// which networks are wanted, and the three plot fields must be set before plots() collects them.
AnalyzeRequest readAnalyzeRequest(const AnalyzeOptions& options, FileSystem* files) {
  AnalyzeRequest request;
  request.sources = readSources(options.networks);
  request.gamma = readGamma(options, wants(request.sources, NetworkSource::Gamma));
  request.given = readGiven(options, wants(request.sources, NetworkSource::Given));
  request.rounding = readRounding(options);
  request.bode = options.bode.optional();
  request.step = options.step.optional();
  request.noisePlot = options.noisePlot.optional();
  const std::vector<const PlotTarget*> plots = request.plots();
  // Starting j after i compares each pair once: three plots give three comparisons. The test
  // against the parameter file stands outside the inner loop, so a single plot is checked too.
  for (std::size_t i = 0; i < plots.size(); ++i) {
    for (std::size_t j = i + 1; j < plots.size(); ++j)
      if (plots[i]->path == plots[j]->path)
        throw UsageError(plots[i]->option + " and " + plots[j]->option + " name the same file " +
                         plots[i]->path);
    if (plots[i]->path == options.values.file)
      throw UsageError(plots[i]->option + " " + plots[i]->path + ": that is the parameter file");
  }
  request.noise = readNoiseInputs(options.noise, files, &request.warnings);
  // A noise plot alone still needs a noise analysis, so default inputs are made for it; inputs
  // that the noise options gave are kept.
  if (request.noisePlot && !request.noise) request.noise.emplace();
  // The reader of the variation options is handed only its own options, so the names this run
  // already uses, the parameter file and the plots, are passed along with them.
  std::vector<std::string> otherFiles{options.values.file};
  for (const PlotTarget* plot : plots) otherFiles.push_back(plot->path);
  request.variation = readVariationRequest(options.variation, otherFiles);
  return request;
}

}  // namespace norvek
