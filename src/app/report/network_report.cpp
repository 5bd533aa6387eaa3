/*
 * Builds the list of networks of one analyze run, each with its analysis and warnings.
 * reportNetworks first fills the shared part of the report (targets, conditions, settling
 * estimate, noise data), because analyze reads it for each network. It then makes one network per
 * source with synthesized and analyses it in place, and afterwards appends the rounded variants,
 * which need the finished analysis of their original. A network that could not be made stays in
 * the list without components, and analyze passes over it. networkNames yields names in the same
 * order without calculating anything.
 */
#include "app/report/network_report.h"

#include <cmath>
#include <string>

#include "analysis/loop/exact_synthesis.h"
#include "analysis/loop/gamma_synthesis.h"
#include "analysis/outcome/figure_text.h"

namespace norvek {
namespace {

using analysis::Network;

// The largest ratio the synthesis takes, as a power of ten.
std::string largestRatio() {
  // Only the exponent is printed, rounded to a whole number: a limit of 1000 reads "1e3", and a
  // limit that is not a power of ten would show as the nearest one.
  return "C2/C1 = 1e" + std::to_string(std::lround(std::log10(analysis::kMaxC2OverC1)));
}

// The reason and the two limits in one line: what the rules approach as
// C2/C1 grows, and what the largest ratio the synthesis takes gives.
std::string exactWarning(const analysis::ExactSynthesis& s, const analysis::LoopTargets& t) {
  using analysis::valueText;
  // The failure must be set here; the caller comes only when the synthesis returned no network.
  std::string text(analysis::message(*s.failure));
  const std::string atLargest = " at " + largestRatio();
  text += "; at fc = " + valueText(t.fc, analysis::kHertz);
  if (s.phaseMarginAtB) {
    text += " the margin approaches " + valueText(*s.phaseMarginAtB, analysis::kDegrees) +
            " as C2/C1 grows, without reaching it";
    // The value at the largest ratio is optional on its own, so the limit can stand without the
    // bracket.
    if (s.phaseMarginAtMaxRatio)
      text += " (" + valueText(*s.phaseMarginAtMaxRatio, analysis::kDegrees) + atLargest + ")";
  } else {
    text += " no positive margin is reachable, as 2π·B·T3 = " +
            valueText(s.sectionProduct, analysis::kRatio) + " is not below 1";
  }
  if (s.fcAtPh) {
    text += "; " + valueText(t.phaseMargin, analysis::kDegrees) + " needs fc below " +
            valueText(*s.fcAtPh, analysis::kHertz) + ", approached as C2/C1 grows";
    if (s.fcAtPhAtMaxRatio)
      text += " (" + valueText(*s.fcAtPhAtMaxRatio, analysis::kHertz) + atLargest + ")";
  }
  return text;
}

NetworkReport synthesized(NetworkSource source, const AnalyzeRequest& request,
                          const Calculation& calculation, const analysis::LoopTargets& targets,
                          const analysis::LoopConditions& conditions) {
  // Name and source start out equal; rounding later extends the name and keeps the source.
  NetworkReport r{
      std::string(sourceName(source)), std::string(sourceName(source)), {}, {}, {}, {}, {}};
  switch (source) {
    case NetworkSource::Classic:
      r.components = analysis::classicNetwork(calculation.design);
      break;
    case NetworkSource::Exact: {
      const analysis::ExactSynthesis s = analysis::synthesizeExact(targets, conditions);
      r.components = s.network;
      // Without a network, components stays empty and analyze adds nothing, so the reason has to
      // be recorded here.
      if (!s.network) {
        r.limits = ExactLimits{s.phaseMarginAtB, s.fcAtPh};
        r.warnings.push_back(exactWarning(s, targets));
      }
      break;
    }
    case NetworkSource::Gamma: {
      analysis::GammaSynthesis s = analysis::synthesizeGamma(targets, conditions, request.gamma);
      r.components = s.network;
      // The texts are moved out of the local result; they come before the warnings that analyze
      // appends.
      for (analysis::Warning& w : s.warnings) r.warnings.push_back(std::move(w.text));
      break;
    }
    case NetworkSource::Given:
      r.components = request.given;
      break;
  }
  return r;
}

// A network may fall this far short of the asked attenuation at fr before
// it is said, dB: rounding to standard values alone moves it by tenths.
constexpr double kAttenuationTolerance = 0.5;

std::optional<analysis::Warning> attenuationShort(const analysis::LoopAnalysis& a,
                                                  const analysis::LoopTargets& t) {
  // With 20 dB asked, 19.6 dB passes because it is not below 19.5, while 19.4 dB is reported as
  // 0.6 dB short. The negated comparison also lets a NaN attenuation through without a warning.
  if (!a.reference || !(a.reference->attenuation < t.attenuation - kAttenuationTolerance))
    return std::nullopt;
  using analysis::kDecibels, analysis::valueText;
  return analysis::Warning{analysis::Failure::AttenuationShort,
                           "Att at fr: " + valueText(a.reference->attenuation, kDecibels) + ", " +
                               valueText(t.attenuation - a.reference->attenuation, kDecibels) +
                               " short of the asked " + valueText(t.attenuation, kDecibels)};
}

// Fills in `r`, which is itself an element of `report.networks`, so that vector must not grow
// during the call. The loop analysis is stored first because the attenuation check and the noise
// analysis both read it.
void analyze(NetworkReport& r, const LoopReport& report, analysis::AnalysisSteps steps) {
  if (!r.components) return;
  r.analysis = analysis::analyzeLoop(*r.components, report.conditions, steps);
  for (const analysis::Warning& w : r.analysis->warnings) r.warnings.push_back(w.text);
  if (const auto shortfall = attenuationShort(*r.analysis, report.targets))
    r.warnings.push_back(shortfall->text);
  // The estimate belongs to the whole report, so its absence is repeated as a warning on each
  // network that is analysed.
  if (!report.settlingEstimate)
    r.warnings.emplace_back(analysis::message(analysis::Failure::NoSettlingEstimate));
  if (!report.noise) return;
  r.noise = analysis::analyzeNoise(*r.components, report.noiseLoop, *r.analysis, *report.noise);
  for (const analysis::NoiseProblem& p : r.noise->problems)
    r.warnings.push_back(analysis::describe(p));
}

// "classic E12/E24 best".
std::string roundedName(const std::string& of, const Rounding& rounding, analysis::Fit fit) {
  return of + " " + std::string(analysis::seriesName(rounding.capacitors)) + "/" +
         std::string(analysis::seriesName(rounding.resistors)) + " " +
         std::string(analysis::fitName(fit));
}

// Needs both the components and the analysis of `of`. The analysis, limits, warnings and noise
// start empty, since those of the original do not hold for the rounded parts; the caller runs
// analyze on the result.
NetworkReport rounded(const NetworkReport& of, const Rounding& rounding, analysis::Fit fit,
                      const analysis::LoopConditions& conditions) {
  NetworkReport r{roundedName(of.name, rounding, fit),
                  of.source,
                  analysis::roundNetwork(*of.components, *of.analysis, rounding.capacitors,
                                         rounding.resistors, fit, conditions),
                  {},
                  {},
                  {},
                  {}};
  return r;
}

}  // namespace

analysis::FigureSource figureSource(const NetworkReport& n, const LoopReport& report) {
  // The pointers lead into `n` itself, so it must outlive their use; a null pointer stands for a
  // part the network lacks.
  return {n.components ? &*n.components : nullptr, n.analysis ? &*n.analysis : nullptr,
          report.targets, report.settlingEstimate, n.noise ? &*n.noise : nullptr};
}

std::vector<std::string> networkNames(const AnalyzeRequest& request) {
  std::vector<std::string> names;
  for (const NetworkSource source : request.sources) names.emplace_back(sourceName(source));
  // Taken before the loop appends to the same vector, so that rounded names are not rounded again.
  // Two sources and two fits give 2 + 4 = 6 names, both fits of the first source ahead of those of
  // the second.
  const std::size_t unrounded = names.size();
  for (std::size_t i = 0; i < unrounded; ++i)
    for (const analysis::Fit fit : request.rounding.fits)
      names.push_back(roundedName(names[i], request.rounding, fit));
  return names;
}

LoopReport reportNetworks(const AnalyzeRequest& request, const Calculation& calculation,
                          analysis::AnalysisSteps steps) {
  LoopReport report;
  report.targets = analysis::loopTargets(calculation.parameters);
  report.conditions = analysis::loopConditions(calculation.parameters);
  if (calculation.guardPassed) report.settlingEstimate = calculation.design.Ts;
  report.noiseLoop = analysis::noiseLoop(calculation.parameters);
  report.noise = request.noise;

  for (const NetworkSource source : request.sources) {
    report.networks.push_back(
        synthesized(source, request, calculation, report.targets, report.conditions));
    // Analysed before the rounding loop below, which looks at this analysis and its crossover.
    analyze(report.networks.back(), report, steps);
  }
  const std::size_t unrounded = report.networks.size();
  for (std::size_t i = 0; i < unrounded; ++i) {
    // Rounding, best fit above all, needs the crossover it keeps close to.
    if (request.rounding.fits.empty() || !report.networks[i].analysis) continue;
    // This warning goes to the unrounded network, as no rounded entry is made to carry it.
    if (!report.networks[i].analysis->fc) {
      report.networks[i].warnings.push_back("not rounded: the network has no crossover");
      continue;
    }
    for (const analysis::Fit fit : request.rounding.fits) {
      // The rounded network is complete before push_back, which may reallocate the vector and
      // would invalidate a reference to the original; hence the indexing afresh on each pass.
      NetworkReport r = rounded(report.networks[i], request.rounding, fit, report.conditions);
      report.networks.push_back(std::move(r));
      analyze(report.networks.back(), report, steps);
    }
  }
  return report;
}

}  // namespace norvek
