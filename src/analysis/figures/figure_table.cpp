/*
 * Finds figures of kFigures by text, checks the table's consistency at compile time, and words why
 * a figure is unknown, is no quantity or has no value. The lookup is constexpr, so the static
 * assertions run the same code that findFigure does. For a missing value, whyMissing tries the
 * causes in a fixed order and gives the first that applies: noise figures are explained from the
 * noise analysis, the others from the network and the loop analysis with its warnings.
 */
#include "analysis/figures/figure_table.h"

#include <algorithm>

namespace norvek::analysis {
namespace {

// Indexed by the value of FigureGroup, so the order here must follow the enum's.
constexpr std::string_view kGroupNames[] = {"",          "components", "analysis", "closedLoop",
                                            "reference", "lock",       "noise"};

constexpr std::string_view nameOf(FigureGroup group) {
  return kGroupNames[static_cast<std::size_t>(group)];
}

constexpr bool isGroupName(std::string_view text) {
  // The empty entry of the table would otherwise make an empty text a group name.
  return std::ranges::find(kGroupNames, text) != std::end(kGroupNames) && !text.empty();
}

// "group.key" for a figure of that group and key.
constexpr bool isPathOf(const Figure& f, std::string_view text) {
  // With an empty group name and an empty key, the text "." would otherwise match such a figure.
  if (f.group == FigureGroup::None) return false;
  const std::string_view group = nameOf(f.group);
  // The size is compared first, which also keeps the index of the dot within the text.
  return text.size() == group.size() + 1 + f.jsonKey.size() && text.starts_with(group) &&
         text[group.size()] == '.' && text.ends_with(f.jsonKey);
}

// Names and full paths come before bare keys, so a key can never hide a figure's name. A bare key
// counts only when a single group has it; otherwise the text finds nothing and the path is needed.
constexpr const Figure* lookup(std::string_view text) {
  if (text.empty()) return nullptr;
  for (const Figure& f : kFigures)
    if (f.name == text || isPathOf(f, text)) return &f;
  // A group's name is not accepted as a bare key, even if some figure has that key.
  if (isGroupName(text)) return nullptr;
  const Figure* keyed = nullptr;
  for (const Figure& f : kFigures) {
    if (f.group == FigureGroup::None || f.jsonKey != text) continue;
    if (keyed) return nullptr;  // a key of more than one group
    keyed = &f;
  }
  return keyed;
}

// Each name finds its own figure: no name is another figure's key, and no
// two figures share one.
static_assert(std::all_of(kFigures.begin(), kFigures.end(),
                          [](const Figure& f) { return lookup(f.name) == &f; }));
// A figure in the JSON has a key; one outside it has none.
static_assert(std::all_of(kFigures.begin(), kFigures.end(), [](const Figure& f) {
  return (f.group == FigureGroup::None) == f.jsonKey.empty();
}));
// A difference takes its digits from a figure of the table.
static_assert(std::all_of(kFigures.begin(), kFigures.end(), [](const Figure& f) {
  return f.digitsOf.empty() ||
         std::ranges::any_of(kFigures, [&](const Figure& g) { return g.name == f.digitsOf; });
}));

constexpr std::string_view kNoNetwork = "there is no network to analyse";
constexpr std::string_view kNotAnalysed = "the figure was not computed";
constexpr std::string_view kNoNoise = "the noise was not analysed";

// Whether a problem of the whole noise analysis (none of one source's)
// leaves out the figures of `step`.
bool leavesOut(NoiseReason reason, Step step) {
  // A problem explains only the steps it stops. BadBand, for example, accounts for a missing
  // figure of Step::Noise but not for one of Step::Spur, while for BadLeakage it is the reverse.
  switch (reason) {
    case NoiseReason::LoopUnusable:
    case NoiseReason::NoCrossover:
    case NoiseReason::Unstable:
      return true;
    case NoiseReason::NoNoise:
      return step != Step::Spur;
    case NoiseReason::BadBand:
    case NoiseReason::NotConverged:
      return step == Step::Noise;
    case NoiseReason::BadLeakage:
    case NoiseReason::NoLeakage:
      return step == Step::Spur;
    // One source's own problems: the others still give every figure.
    case NoiseReason::BadLevel:
    case NoiseReason::BadTable:
    case NoiseReason::BadReferenceFrequency:
    case NoiseReason::BadTemperature:
    case NoiseReason::Silent:
      return false;
  }
  return false;
}

std::optional<std::string> whyNoiseMissing(const Figure& figure, const NoiseAnalysis* noise) {
  if (!noise) return std::string(kNoNoise);
  // Problems tied to one source are passed over, and the first remaining one that stops this
  // figure's step gives the reason.
  for (const NoiseProblem& p : noise->problems)
    if (!p.source && leavesOut(p.reason, figure.step)) return describe(p);
  return std::string(kNotAnalysed);
}

}  // namespace

std::string_view groupName(FigureGroup group) {
  return nameOf(group);
}

const Figure* findFigure(std::string_view nameOrKey) {
  return lookup(nameOrKey);
}

std::optional<std::string> whyNotAQuantity(const Figure& figure) {
  const std::string name(figure.name);
  switch (figure.kind()) {
    case FigureKind::Quantity:
      return std::nullopt;
    case FigureKind::Flag:
      return name + " is yes or no, not a quantity";
    case FigureKind::Category: {
      std::string names;
      for (const std::string_view n : figure.unit.names)
        names += (names.empty() ? "" : ", ") + std::string(n);
      return name + " is a name (" + names + "), not a quantity";
    }
  }
  return std::nullopt;
}

std::string noSuchFigure(std::string_view name, bool (*listed)(const Figure&)) {
  std::string names;
  // A null predicate lists every figure.
  for (const Figure& f : kFigures)
    if (!listed || listed(f)) names += (names.empty() ? "" : " ") + std::string(f.name);
  return std::string(name) + ": no such figure; the figures are " + names;
}

std::optional<std::string> whyMissing(const Figure& figure, const FigureSource& source) {
  if (figure.value(source)) return std::nullopt;
  // Asked before the network is looked at, so a noise figure gets its reason from the noise
  // analysis even when there is no network.
  if (isNoiseFigure(figure)) return whyNoiseMissing(figure, source.noise);
  // Once there is an analysis, a missing settling figure gets this one text, whatever the warnings
  // say.
  if (figure.step == Step::Settling && source.analysis)
    return std::string(message(Failure::NoSettlingEstimate));
  // Must come before the loop below, which reads the analysis's warnings through the pointer.
  if (!source.network || !source.analysis) return std::string(kNoNetwork);
  // The first warning that leaves out the figure's step is the answer, so the order of the
  // warnings decides between several.
  for (const Warning& w : source.analysis->warnings)
    if (leavesOut(w.kind, figure.step)) return w.text;
  return std::string(kNotAnalysed);
}

}  // namespace norvek::analysis
