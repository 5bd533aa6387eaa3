/*
 * Adds the corner and tolerance results of an analysis to a JSON document whose enclosing object
 * the caller has already opened. Each corner is written with its settings, parameters, conditions
 * and the analysis of each network; the tolerance run with its spreads, its yield and its failing
 * constraints. The results hold indices rather than copies: networks are found by index in the
 * loop report, and a corner's number selects its entry in several parallel lists.
 */
#include "app/output/variation_json.h"

#include "analysis/figures/figure_table.h"
#include "app/output/calculation_json.h"
#include "app/output/network_json.h"
#include "calculation/inputs.h"

namespace norvek {
namespace {

// The index k must be valid for the corners and settling estimates, for each network's analyses,
// and for its noise list unless that is empty.
void writeCorner(JsonWriter& json, const LoopReport& report, const CornerReport& c, std::size_t k) {
  const analysis::Corner& corner = c.corners[k];
  json.beginObject().key("name").string(analysis::cornerLabel(corner));
  json.key("settings").beginObject();
  for (const analysis::CornerSetting& s : corner.settings)
    writeField(json, analysis::cornerInputName(s.input), s.percent);
  json.endObject();
  const LoopParameters& p = corner.parameters;
  json.key("parameters").beginObject();
  json.key("fv").real(p.fv).key("fr").real(p.fr);
  json.key("Kv").real(p.Kv).key("Ip").real(p.Ip);
  json.key("N").number(static_cast<long long>(p.N)).endObject();
  const analysis::LoopConditions& l = corner.conditions;
  json.key("conditions").beginObject();
  writeField(json, "K", l.K);
  writeField(json, "N", l.N);
  writeField(json, "fr", l.fr);
  writeField(json, "fh", l.fh);
  writeField(json, "fe", l.fe);
  json.endObject();
  json.key("networks").beginArray();
  for (const CornerNetwork& n : c.networks) {
    const NetworkReport& network = report.networks[n.network];
    const analysis::LoopAnalysis& a = n.analyses[k];
    // The noise list is either empty, when there is no noise to show, or has an entry for each
    // corner.
    const analysis::NoiseAnalysis* noise = n.noise.empty() ? nullptr : &n.noise[k];
    json.beginObject().key("name").string(network.name);
    // A corner with a problem passes a null analysis, while its name, settings and conditions are
    // still written, so the reader can see which corner it was.
    writeAnalysis(json,
                  {&*network.components, corner.problem ? nullptr : &a, report.targets,
                   c.settlingEstimates[k], noise},
                  FigureChoice::all(), report.noise && report.noise->leakage);
    std::vector<std::string> warnings;
    for (const analysis::Warning& w : a.warnings) warnings.push_back(w.text);
    // Noise problems are added only for a corner that could be analysed; they follow the analysis
    // warnings in the same array.
    if (noise && !corner.problem)
      for (const analysis::NoiseProblem& problem : noise->problems)
        warnings.push_back(analysis::describe(problem));
    writeWarnings(json, warnings);
    json.endObject();
  }
  json.endArray().endObject();
}

// Writes only the fields, into an object the caller has opened and will close. This lets a failing
// entry put its constraint text in front of them, while the yield has the fields alone.
void writeProportion(JsonWriter& json, const analysis::Proportion& p) {
  json.key("count").number(static_cast<long long>(p.count));
  writeField(json, "share", p.share);
  writeField(json, "low", p.low);
  writeField(json, "high", p.high);
}

void writeTolerance(JsonWriter& json, const LoopReport& report, const ToleranceReport& t) {
  const analysis::ToleranceSummary& s = t.summary;
  json.beginObject().key("network").string(report.networks[t.network].name);
  json.key("samples").number(static_cast<long long>(s.samples));
  // The seed goes out as its decimal text rather than through the cast to long long that the
  // counts take.
  json.key("seed").number(std::to_string(t.request.seed));
  json.key("distribution").string(analysis::distributionName(t.request.distribution));
  json.key("tolerances").beginObject();
  // Tolerances are indexed by the numeric value of the part, so the array must follow the order of
  // that enumeration.
  for (const analysis::Part p : analysis::kParts)
    writeField(json, analysis::partName(p), t.request.tolerances[static_cast<std::size_t>(p)]);
  json.endObject();
  json.key("figures").beginObject();
  for (const analysis::FigureSpread& f : s.figures) {
    // A noise figure in a run without noise gets no key at all, whereas a figure that was asked
    // for but has no spread gets null below. Readers can tell the two apart.
    if (!report.noise && analysis::isNoiseFigure(*f.figure)) continue;
    json.key(f.figure->name);
    if (!f.spread) {
      json.null();
      continue;
    }
    json.beginObject();
    writeField(json, "min", f.spread->min);
    writeField(json, "p1", f.spread->p1);
    writeField(json, "median", f.spread->median);
    writeField(json, "p99", f.spread->p99);
    writeField(json, "max", f.spread->max);
    json.key("missing").number(static_cast<long long>(f.missing)).endObject();
  }
  // The key is left waiting for its value, so each branch below has to write exactly one: an
  // object or null.
  json.endObject().key("yield");
  if (s.yield) {
    json.beginObject();
    writeProportion(json, *s.yield);
    json.endObject();
  } else {
    json.null();
  }
  json.key("failing").beginArray();
  // Entry i of the failing list belongs to requirement i; the loop stops at the shorter of the two
  // lists.
  for (std::size_t i = 0; i < s.failing.size() && i < t.request.requirements.size(); ++i) {
    json.beginObject().key("constraint").string(t.request.requirements[i].text);
    writeProportion(json, s.failing[i]);
    json.endObject();
  }
  json.endArray().endObject();
}

}  // namespace

void writeVariationJson(JsonWriter& json, const LoopReport& report, const VariationRequest& request,
                        const VariationReport& variation) {
  if (variation.corners) {
    json.key("corners").beginArray();
    for (std::size_t k = 0; k < variation.corners->corners.size(); ++k)
      writeCorner(json, report, *variation.corners, k);
    json.endArray();
  }
  // Here the request decides, not the result: a tolerance run that was asked for but gave nothing
  // is written as null, while the corners key is simply left out when there is no corner report.
  if (request.tolerance) {
    json.key("tolerance");
    if (variation.tolerance) {
      writeTolerance(json, report, *variation.tolerance);
    } else {
      json.null();
    }
  }
}

}  // namespace norvek
