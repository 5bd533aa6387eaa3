/*
 * Declares the options of the sweep and optimize commands and turns their values into checked
 * requests. Each option set starts from analyze's own, drops what does not apply and adds rows
 * whose readers fill the slots of SweepOptions or OptimizeOptions. After the command line has been
 * read, readSweepRequest or readOptimizeRequest takes the slots in a fixed order, which is where
 * refusals kept by the readers are thrown and where rules between options are checked. Both share
 * the helpers for axes, figures and output files.
 */
#include "app/options/sweep_options.h"

#include <algorithm>

#include "app/options/option_readers.h"
#include "app/options/requirement_option.h"
#include "app/options/usage_error.h"
#include "app/options/value_options.h"
#include "app/options/variation_options.h"

namespace norvek {
namespace {

using analysis::Figure;

// Broken by hand: the help prints a footer as it is.
constexpr std::string_view kSweepNotes =
    "Loads the parameter file and applies the value options as calc does; then\n"
    "each point of the grid is typed at its entries (the shortest decimal text of\n"
    "each value, with the entry's conversion and the fv/fr/N coupling), calculated\n"
    "and each network analysed as analyze does. One CSV row per point, in grid\n"
    "order (the first --vary outermost): the varied inputs as stored, the nine\n"
    "results in the screen's units with the error in its own column, and each\n"
    "network's figures in SI units (default fc, PM and lock). The same bytes for\n"
    "any --threads. Exit status: 0 when the sweep ran (also when points failed),\n"
    "1 when an output cannot be written, 2 on a usage error, 128 + the signal's\n"
    "number when SIGINT, SIGTERM or SIGHUP stopped it after whole rows.";

constexpr std::string_view kOptimizeNotes =
    "Finds the inputs in the --vary ranges that minimise or maximise a figure of\n"
    "the one network asked for (the rounded one with --round) under the\n"
    "--require constraints: a coarse sweep, then Nelder-Mead in log space to\n"
    "1e-4 relative. Prints the optimum's inputs and its analysis as analyze\n"
    "does, the number of points evaluated and the active constraints; with\n"
    "--pareto, the trade-off front of the two figures as CSV (and plotted with\n"
    "--plot). Exit status: 0 with an optimum, 3 when no point meets every\n"
    "constraint (each one not met is named with the best value reached), 1 when\n"
    "an output cannot be written, 2 on a usage error.";

// Analyze's options without its plots and without the corner and tolerance
// runs of one analysis (a sweep has its own threads): the noise options and
// whatever else analyze gains come along.
OptionSet analyzeOptionsWithoutPlots(AnalyzeOptions& options, std::string_view notes) {
  OptionSet set = analyzeOptionSet(options);
  OptionSet variation;
  // Only the names in `variation` are wanted. Its options refer to `unused`, and both end with
  // this function, so none of these rows may be moved into `set`.
  VariationOptions unused;
  addVariationOptions(variation, unused);
  std::erase_if(set.options, [&variation](const OptionSpec& o) {
    return o.name == "--bode" || o.name == "--step" || o.name == "--noise-plot" ||
           std::ranges::any_of(variation.options,
                               [&o](const OptionSpec& v) { return v.name == o.name; });
  });
  // Replaces whatever footer analyze's set brought along.
  set.footer = std::string(notes);
  return set;
}

// Each end of an axis is typed at its entry; the values between them lie
// inside, so the entry takes them too.
void checkEnds(const VaryOption& v, const std::string& text) {
  for (const double end : {v.axis.from, v.axis.to}) {
    // The end is typed as its shortest decimal text, so an entry's own limits decide and no second
    // copy of them is kept here.
    const EntryResult r = readInputText({v.input, shortestText(end)});
    if (r.outcome != EntryOutcome::Accepted)
      throw UsageError("--vary " + text + ": " + shortestText(end) + " is refused by the " +
                       std::string(input(v.input).name) + " entry");
  }
}

// The reader of --vary in `syntax`.
auto axisReader(VarySyntax syntax) {
  // `syntax` is captured by value because the reader is stored in the option set and runs long
  // after axisReader has returned.
  return [syntax](std::string_view option, const std::string& text) {
    const auto parsed = parseVary(text, syntax);
    if (const auto* refusal = std::get_if<VaryRefusal>(&parsed))
      throw UsageError(std::string(option) + " " + refusal->message);
    // The text is kept beside the parsed axis so that later refusals, such as one for a repeated
    // input, can quote it as typed.
    return GivenAxis{text, std::get<VaryOption>(parsed)};
  };
}

std::vector<VaryOption> readAxes(const OptionValues<GivenAxis>& given) {
  // The number of axes is judged before any of them is read, so a fourth --vary is refused for the
  // count even if its text is bad as well.
  if (!given.given()) throw UsageError("give at least one --vary NAME=FROM:TO");
  if (given.size() > analysis::kMaxAxes) throw UsageError("at most three --vary are allowed");
  std::vector<VaryOption> axes;
  for (const OptionValue<GivenAxis>& item : given.items()) {
    // Throws the refusal kept for this --vary if its text did not parse, so the first bad axis on
    // the line is the one reported.
    const GivenAxis& axis = *item;
    const InputId varied = axis.vary.input;
    // Compares the inputs, not the texts: kv=10:20 and kv=30:40 vary the same input and are
    // refused.
    if (std::ranges::any_of(axes, [varied](const VaryOption& a) { return a.input == varied; }))
      throw UsageError("--vary " + axis.text + ": " + std::string(input(varied).name) +
                       " is varied twice");
    checkEnds(axis.vary, axis.text);
    // The order given is kept; for a sweep the first axis is the outermost.
    axes.push_back(axis.vary);
  }
  return axes;
}

NamedFigure readNamedFigure(std::string_view option, const std::string& name) {
  // Stores a pointer to the figure, not a copy, so figures can later be compared by address. The
  // name stays as typed, for messages.
  return {name, &readFigure(option, name)};
}

// A figure to make least or greatest, to trade off or to map.
NamedFigure readNamedQuantity(std::string_view option, const std::string& name) {
  return {name, &readQuantity(option, name)};
}

// A figure of --figures, or "none", which stands alone.
NamedFigure readListedFigure(std::string_view option, const std::string& name) {
  // "none" leaves the figure null, which is how readFigures recognises it.
  return name == "none" ? NamedFigure{name} : readNamedFigure(option, name);
}

// The names before the "=" of --vary.
std::vector<std::string> varyNames() {
  std::vector<std::string> names = valueOptionNames();
  for (std::string& name : names) name += '=';
  return names;
}

// What --figures takes by short name: every figure, or "none" alone.
std::vector<std::string> listedFigureNames() {
  std::vector<std::string> names = figureNames(false);
  names.emplace_back("none");
  return names;
}

// The loop's figures, and the noise's where the options ask for them: an
// empty column is no figure.
std::vector<const Figure*> defaultFigures(const NoiseOptions& noise) {
  std::vector<std::string_view> names = {"fc", "PM", "lock"};
  if (noise.any()) names.push_back("jitter");
  if (noise.leakage.given()) names.push_back("spur");
  std::vector<const Figure*> figures;
  // Goes through readFigure like a typed name, so the defaults are the same pointers that
  // --figures would give.
  for (const std::string_view name : names) figures.push_back(&readFigure("--figures", name));
  return figures;
}

// Returns the columns of each network without repeats. An empty result means "none" was asked for,
// which differs from the option not being given: that gives the defaults.
std::vector<const Figure*> readFigures(const OptionValues<NamedFigure>& given,
                                       const NoiseOptions& noise) {
  if (!given.given()) return defaultFigures(noise);
  // Throws the first refusal among the names, in the order given.
  const std::vector<NamedFigure> named = given.values();
  if (named.size() == 1 && named.front().figure == nullptr) return {};
  std::vector<const Figure*> figures;
  for (const NamedFigure& n : named) {
    // "none" among figures is no figure's name.
    const Figure* f = n.figure ? n.figure : &readFigure("--figures", n.name);
    // The first mention fixes the place: fc,PM,fc gives fc and PM. Since pointers are compared,
    // two names that lead to the same figure count as one.
    if (std::ranges::find(figures, f) == figures.end()) figures.push_back(f);
  }
  return figures;
}

// A heat map shows a quantity: the first of the figures that is one.
const Figure* heatMapFigure(const std::vector<const Figure*>& figures) {
  // Searches by each figure's kind in the order of the columns, so the order of --figures decides
  // which one is mapped.
  const auto quantity = std::ranges::find(figures, analysis::FigureKind::Quantity,
                                          [](const Figure* f) { return f->kind(); });
  if (quantity == figures.end())
    throw UsageError("--plot maps a quantity over two inputs: none of the --figures is one");
  return *quantity;
}

void refuseParameterFile(std::string_view option, const std::optional<std::string>& path,
                         const ValueOptions& values) {
  // An output not asked for has no path and passes.
  if (path && *path == values.file)
    throw UsageError(std::string(option) + " " + *path + ": that is the parameter file");
}

void refuseParameterFile(const std::optional<PlotTarget>& plot, const ValueOptions& values) {
  // The plot target remembers which option named it, so the refusal can quote that option.
  if (plot) refuseParameterFile(plot->option, plot->path, values);
}

PlotTarget readPlot(std::string_view option, const std::string& path) {
  // Both commands read --plot with the Sweep kind, optimize included.
  return readPlotTarget(PlotKind::Sweep, option, path);
}

void refuseSameFile(const std::optional<std::string>& csv, const std::optional<PlotTarget>& plot) {
  // With one name for both, one output would replace the other, so this is a usage error before
  // anything is written.
  if (csv && plot && *csv == plot->path)
    throw UsageError("--csv and --plot name the same file " + *csv);
}

}  // namespace

// An unknown name never gets past this point, so callers may keep the address of the result
// without a null test.
const Figure& readFigure(std::string_view option, std::string_view name) {
  const Figure* f = analysis::findFigure(name);
  if (!f) throw UsageError(std::string(option) + " " + analysis::noSuchFigure(name));
  return *f;
}

// The name is looked up first, so a misspelt one is reported as no figure, and only a known one as
// not being a quantity.
const Figure& readQuantity(std::string_view option, std::string_view name) {
  const Figure& f = readFigure(option, name);
  if (const std::optional<std::string> why = analysis::whyNotAQuantity(f))
    throw UsageError(std::string(option) + " " + std::string(name) + ": " + *why);
  return f;
}

// Builds the rows in the order the help prints them, analyze's first. `options` is bound by
// reference and must outlive the set.
OptionSet sweepOptionSet(SweepOptions& options) {
  OptionSet set = analyzeOptionsWithoutPlots(options.analyze, kSweepNotes);
  addEach(set,
          {"--vary", "NAME=FROM:TO[:COUNT][:log]",
           "an input over a grid: fv fr kv ip bw ph att fh fe n, COUNT 21 unless given; up to "
           "three, the first outermost"},
          options.vary, axisReader(VarySyntax::Grid));
  // Acts on the option added last, so it has to follow --vary directly; a row added in between
  // would receive these words instead.
  offerValueStarts(set, varyNames());
  addList(set,
          {"--figures", "LIST",
           "each network's columns, by short name or JSON key, e.g. fc,PM,lock; none: the classic "
           "results alone"},
          options.figures, readListedFigure, listedFigureNames());
  addValue(set, {"--csv", "FILE", "write the CSV to FILE instead of standard output"}, options.csv,
           readFileName);
  addValue(set, {"--threads", "N", "threads to use (default every core)"}, options.threads,
           readThreads);
  addValue(set, {"--plot", "FILE", "one axis: each figure over it; two: a heat map; .svg or .png"},
           options.plot, readPlot);
  addValue(set,
           {"--plot-figure", "NAME",
            "the heat map's figure (default the first quantity among the figures)"},
           options.plotFigure, readNamedQuantity, figureNames(true));
  // Analyze's --json prints JSON Lines here: its help line says so.
  for (OptionSpec& o : set.options)
    if (o.name == "--json")
      o.description = "print JSON Lines, one object per point, instead of CSV";
  return set;
}

// Analyze's own options are judged first, then the axes, the figures and the outputs. The first
// fault in this order is thrown, so moving a line changes which message the user sees when there
// are several.
SweepRequest readSweepRequest(const SweepOptions& options, FileSystem* files) {
  SweepRequest request;
  request.analyze = readAnalyzeRequest(options.analyze, files);
  request.axes = readAxes(options.vary);
  // The noise options choose the default columns: with --leakage alone they are fc, PM, lock,
  // jitter and spur.
  request.figures = readFigures(options.figures, options.analyze.noise);
  request.csv = options.csv.optional();
  request.json = options.analyze.json;
  request.threads = threadCount(options.threads);
  request.plot = options.plot.optional();
  // Tests only whether --plot-figure was given, so without --plot it is refused for that, even if
  // its own text is bad too.
  if (options.plotFigure && !request.plot) throw UsageError("--plot-figure needs --plot");
  if (request.plot) {
    // The grid may have three axes but a plot no more than two, so a three-axis sweep can only be
    // written as rows.
    if (request.axes.size() > 2)
      throw UsageError("--plot draws one or two varied inputs, not three");
    if (request.figures.empty()) throw UsageError("--plot needs a figure: --figures none");
    // The starting choice, which stays for one axis when --plot-figure is not given. The list was
    // just found not to be empty, so front() is valid.
    request.plotFigure = request.figures.front();
    if (options.plotFigure) {
      request.plotFigure = options.plotFigure->figure;
      // The map is drawn from the columns, so its figure must be one of them: with --figures
      // fc,PM, asking for lock is refused.
      if (std::ranges::find(request.figures, request.plotFigure) == request.figures.end())
        throw UsageError("--plot-figure " + options.plotFigure->name + ": not among the --figures");
    } else if (request.axes.size() == 2) {
      // Two axes make a heat map, which needs a quantity; the first column may not be one, so the
      // starting choice is replaced.
      request.plotFigure = heatMapFigure(request.figures);
    }
  }
  // Checked on the final paths, once all other values have been accepted: neither output may be
  // the parameter file, nor may both be the same file.
  refuseParameterFile("--csv", request.csv, options.analyze.values);
  refuseParameterFile(request.plot, options.analyze.values);
  refuseSameFile(request.csv, request.plot);
  return request;
}

// Same pattern as sweepOptionSet, but --vary is read as a range without a grid.
OptionSet optimizeOptionSet(OptimizeOptions& options) {
  OptionSet set = analyzeOptionsWithoutPlots(options.analyze, kOptimizeNotes);
  addEach(set, {"--vary", "NAME=FROM:TO", "an input over a range: fv fr kv ip bw ph att fh fe n"},
          options.vary, axisReader(VarySyntax::Range));
  offerValueStarts(set, varyNames());
  addValue(set, {"--minimize", "FIGURE", "the figure to make least"}, options.minimize,
           readNamedQuantity, figureNames(true));
  addValue(set, {"--maximize", "FIGURE", "the figure to make greatest"}, options.maximize,
           readNamedQuantity, figureNames(true));
  // Each --require is one constraint handed over on its own, so the constraints keep the order in
  // which they were given.
  addEach(set,
          {"--require", "FIGURE<=VALUE",
           "a constraint, FIGURE<=VALUE or FIGURE>=VALUE, e.g. PM>=40, lock<=600u"},
          options.requirements, readRequirement);
  // Must come straight after --require, as it changes the last option. The figure names only begin
  // a constraint, as "lock" begins lock<=600u.
  offerValueStarts(set, figureNames(true));
  addValue(set,
           {"--pareto", "FIGURE2",
            "the trade-off front of the objective and FIGURE2, both least, as CSV"},
           options.pareto, readNamedQuantity, figureNames(true));
  addValue(set, {"--csv", "FILE", "write the front's CSV to FILE"}, options.csv, readFileName);
  addValue(set, {"--plot", "FILE", "plot the front with the optimum, .svg or .png"}, options.plot,
           readPlot);
  addValue(set, {"--threads", "N", "threads to use (default every core)"}, options.threads,
           readThreads);
  // Changes only the help's line to say that one network is wanted; the rule itself is enforced in
  // readOptimizeRequest.
  for (OptionSpec& o : set.options)
    if (o.name == "--network")
      o.description = "classic, exact or gamma, one of them (default classic)";
  return set;
}

// Narrows analyze's request to a single network and fit before it reads the ranges, the goal and
// the outputs. The later lines rely on the earlier checks, so the order matters.
OptimizeRequest readOptimizeRequest(const OptimizeOptions& options, FileSystem* files) {
  OptimizeRequest request;
  request.analyze = readAnalyzeRequest(options.analyze, files);
  // The size is tested first, so front() is never called on an empty list.
  if (request.analyze.sources.size() != 1 ||
      request.analyze.sources.front() == NetworkSource::Given)
    throw UsageError("--network: optimize judges one network, classic, exact or gamma");
  if (request.analyze.rounding.fits.size() > 1) {
    // --round alone: the best fit, the one a designer would build.
    if (!options.analyze.fits.given()) {
      // Reached when no --fit was typed and rounding still brought several fits. Several fits that
      // were typed are refused instead, since choosing among them would override the user.
      request.analyze.rounding.fits = {analysis::Fit::Best};
    } else {
      throw UsageError("--fit: optimize judges one rounded network; give one fit");
    }
  }
  request.ranges = readAxes(options.vary);
  // Equal answers mean both or neither was given. Past this line exactly one is, so the two
  // choices below may read the other one when --minimize is absent.
  if (options.minimize.given() == options.maximize.given())
    throw UsageError("give one of --minimize FIGURE and --maximize FIGURE");
  request.goal = options.minimize ? analysis::Goal::Minimize : analysis::Goal::Maximize;
  request.objective = options.minimize ? options.minimize->figure : options.maximize->figure;
  // Without any --require this is an empty list; otherwise the first one that did not parse throws
  // here.
  request.constraints = options.requirements.values();
  if (options.pareto) request.pareto = options.pareto->figure;
  request.plot = options.plot.optional();
  // Without --pareto there is no front to write. When both outputs are given, the message names
  // --csv.
  if ((options.csv || request.plot) && !request.pareto)
    throw UsageError(std::string(options.csv ? "--csv" : "--plot") +
                     " writes the trade-off front: add --pareto FIGURE2");
  request.csv = options.csv.optional();
  request.json = options.analyze.json;
  request.threads = threadCount(options.threads);
  // The same last checks as for a sweep, made on the paths already stored in the request.
  refuseParameterFile("--csv", request.csv, options.analyze.values);
  refuseParameterFile(request.plot, options.analyze.values);
  refuseSameFile(request.csv, request.plot);
  return request;
}

}  // namespace norvek
