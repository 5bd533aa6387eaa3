#include "app/report/network_report.h"

#include "analysis/exact_synthesis.h"
#include "analysis/gamma_synthesis.h"
#include "plot/number_format.h"

namespace norvek {
namespace {

using analysis::Network;

// The reason and the two limits in one line.
std::string exactWarning(const analysis::ExactSynthesis& s, const analysis::LoopTargets& t) {
  std::string text(analysis::message(*s.failure));
  if (s.phaseMarginAtB)
    text += "; at fc = " + formatSi(t.fc, "Hz", 4) + " at most " +
            formatFixed(*s.phaseMarginAtB, 2) + "°";
  if (s.fcAtPh)
    text +=
        "; " + formatFixed(t.phaseMargin, 2) + "° only up to fc = " + formatSi(*s.fcAtPh, "Hz", 4);
  return text;
}

NetworkReport synthesized(NetworkSource source, const AnalyzeRequest& request,
                          const Calculation& calculation, const analysis::LoopTargets& targets,
                          const analysis::LoopConditions& conditions) {
  NetworkReport r{std::string(sourceName(source)), std::string(sourceName(source)), {}, {}, {}, {}};
  switch (source) {
    case NetworkSource::Classic:
      r.components = analysis::classicNetwork(calculation.design);
      break;
    case NetworkSource::Exact: {
      const analysis::ExactSynthesis s = analysis::synthesizeExact(targets, conditions);
      r.components = s.network;
      if (!s.network) {
        r.limits = ExactLimits{s.phaseMarginAtB, s.fcAtPh};
        r.warnings.push_back(exactWarning(s, targets));
      }
      break;
    }
    case NetworkSource::Gamma: {
      analysis::GammaSynthesis s = analysis::synthesizeGamma(targets, conditions, request.gamma);
      r.components = s.network;
      for (analysis::Warning& w : s.warnings) r.warnings.push_back(std::move(w.text));
      break;
    }
    case NetworkSource::Given:
      r.components = request.given;
      break;
  }
  return r;
}

void analyze(NetworkReport& r, const LoopReport& report, analysis::AnalysisSteps steps) {
  if (!r.components) return;
  r.analysis = analysis::analyzeLoop(*r.components, report.conditions, steps);
  for (const analysis::Warning& w : r.analysis->warnings) r.warnings.push_back(w.text);
  if (!report.settlingEstimate)
    r.warnings.emplace_back(analysis::message(analysis::Failure::NoSettlingEstimate));
}

// "classic E12/E24 best".
std::string roundedName(const std::string& of, const Rounding& rounding, analysis::Fit fit) {
  return of + " " + std::string(analysis::seriesName(rounding.capacitors)) + "/" +
         std::string(analysis::seriesName(rounding.resistors)) + " " +
         std::string(analysis::fitName(fit));
}

NetworkReport rounded(const NetworkReport& of, const Rounding& rounding, analysis::Fit fit,
                      const analysis::LoopConditions& conditions) {
  NetworkReport r{roundedName(of.name, rounding, fit),
                  of.source,
                  analysis::roundNetwork(*of.components, rounding.capacitors, rounding.resistors,
                                         fit, conditions),
                  {},
                  {},
                  {}};
  return r;
}

}  // namespace

analysis::FigureSource figureSource(const NetworkReport& n, const LoopReport& report) {
  return {n.components ? &*n.components : nullptr, n.analysis ? &*n.analysis : nullptr,
          report.targets, report.settlingEstimate};
}

std::vector<std::string> networkNames(const AnalyzeRequest& request) {
  std::vector<std::string> names;
  for (const NetworkSource source : request.sources) names.emplace_back(sourceName(source));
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

  for (const NetworkSource source : request.sources) {
    report.networks.push_back(
        synthesized(source, request, calculation, report.targets, report.conditions));
    analyze(report.networks.back(), report, steps);
  }
  const std::size_t unrounded = report.networks.size();
  for (std::size_t i = 0; i < unrounded; ++i) {
    // Rounding, best fit above all, needs the crossover it keeps close to.
    if (request.rounding.fits.empty() || !report.networks[i].analysis) continue;
    if (!report.networks[i].analysis->fc) {
      report.networks[i].warnings.push_back("not rounded: the network has no crossover");
      continue;
    }
    for (const analysis::Fit fit : request.rounding.fits) {
      NetworkReport r = rounded(report.networks[i], request.rounding, fit, report.conditions);
      report.networks.push_back(std::move(r));
      analyze(report.networks.back(), report, steps);
    }
  }
  return report;
}

}  // namespace norvek
