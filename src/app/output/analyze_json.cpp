#include "app/output/analyze_json.h"

#include <cmath>
#include <optional>
#include <ostream>

#include "analysis/figures/figure_table.h"
#include "app/output/calculation_json.h"
#include "app/output/json_writer.h"
#include "app/output/variation_json.h"

namespace norvek {
namespace {

using analysis::LoopAnalysis;

// JSON has no infinity or NaN: such a value is as absent as a missing one.
void number(JsonWriter& json, std::optional<double> value) {
  if (value && std::isfinite(*value)) {
    json.number(shortestText(*value));
  } else {
    json.null();
  }
}

void field(JsonWriter& json, std::string_view name, std::optional<double> value) {
  json.key(name);
  number(json, value);
}

// The figures of one group, in the table's order: numbers, and a flag as
// true or false.
void writeFigures(JsonWriter& json, analysis::FigureGroup group,
                  const analysis::FigureSource& source) {
  for (const analysis::Figure& f : analysis::kFigures) {
    if (f.group != group) continue;
    const std::optional<double> value = f.value(source);
    if (f.unit.scaling == analysis::Scaling::SiPrefix ||
        f.unit.scaling == analysis::Scaling::Plain) {
      field(json, f.jsonKey, value);
    } else if (!value) {
      json.key(f.jsonKey).null();
    } else if (f.unit.scaling == analysis::Scaling::YesNo) {
      json.key(f.jsonKey).boolean(*value != 0);
    } else {
      json.key(f.jsonKey).string(analysis::numberText(f.unit, {}, value));
    }
  }
}

// A group's object, or null when `present` is false.
void writeGroup(JsonWriter& json, analysis::FigureGroup group, bool present,
                const analysis::FigureSource& source) {
  json.key(analysis::groupName(group));
  if (!present) {
    json.null();
    return;
  }
  json.beginObject();
  writeFigures(json, group, source);
  json.endObject();
}

// The level of each source given, by name.
void writeSources(JsonWriter& json, const analysis::PerSource<std::optional<double>>& values) {
  json.beginObject();
  for (const analysis::NoiseSource s : analysis::kNoiseSources)
    if (values[analysis::index(s)])
      field(json, analysis::sourceName(s), values[analysis::index(s)]);
  json.endObject();
}

// noise {band, phaseError, phaseErrorDeg, jitter, dominant, spot, shares,
// spurs}: spurs only when the leakage was given.
void writeNoise(JsonWriter& json, const analysis::FigureSource& source, bool leakageGiven) {
  const analysis::NoiseAnalysis& n = *source.noise;
  json.key("noise").beginObject();
  json.key("band");
  if (n.band) {
    json.beginObject();
    field(json, "from", n.band->from);
    field(json, "to", n.band->to);
    json.endObject();
  } else {
    json.null();
  }
  writeFigures(json, analysis::FigureGroup::Noise, source);
  json.key("spot");
  if (n.spot.empty()) {
    json.null();
  } else {
    json.beginArray();
    for (const analysis::SpotNoise& spot : n.spot) {
      json.beginObject();
      field(json, "offset", spot.offset);
      field(json, "total", spot.total);
      json.key("sources");
      writeSources(json, spot.sources);
      json.endObject();
    }
    json.endArray();
  }
  json.key("shares");
  if (n.phaseError) {
    writeSources(json, n.shares);
  } else {
    json.null();
  }
  if (leakageGiven) {
    json.key("spurs");
    if (n.spurs.empty()) {
      json.null();
    } else {
      json.beginArray();
      for (const analysis::ReferenceSpur& spur : n.spurs) {
        json.beginObject();
        json.key("harmonic").number(static_cast<long long>(spur.harmonic));
        field(json, "frequency", spur.frequency);
        field(json, "level", spur.level);
        json.endObject();
      }
      json.endArray();
    }
  }
  json.endObject();
}

void writeAnalysis(JsonWriter& json, const analysis::FigureSource& source, bool leakageGiven) {
  using analysis::FigureGroup;
  const LoopAnalysis* a = source.analysis;
  json.key("analysis");
  if (!a) {
    json.null();
    return;
  }
  json.beginObject();
  writeFigures(json, FigureGroup::Analysis, source);
  writeGroup(json, FigureGroup::ClosedLoop, true, source);
  writeGroup(json, FigureGroup::Reference, a->reference.has_value(), source);
  json.key("poles").beginArray();
  for (const auto& pole : a->poles) {
    json.beginObject();
    field(json, "re", pole.real());
    field(json, "im", pole.imag());
    json.endObject();
  }
  json.endArray();
  writeGroup(json, FigureGroup::Lock, true, source);
  if (source.noise) writeNoise(json, source, leakageGiven);
  json.endObject();
}

void writeNetwork(JsonWriter& json, const NetworkReport& n, const LoopReport& report) {
  const analysis::FigureSource source = figureSource(n, report);
  json.beginObject().key("name").string(n.name).key("source").string(n.source);
  writeGroup(json, analysis::FigureGroup::Components, n.components.has_value(), source);
  writeAnalysis(json, source, report.noise && report.noise->leakage);
  if (n.limits) {
    json.key("limits").beginObject();
    field(json, "phaseMarginAtB", n.limits->phaseMarginAtB);
    field(json, "fcAtPh", n.limits->fcAtPh);
    json.endObject();
  }
  writeWarnings(json, n.warnings);
  json.endObject();
}

}  // namespace

void writeNetworkAnalysis(JsonWriter& json, const analysis::FigureSource& source,
                          bool leakageGiven) {
  writeAnalysis(json, source, leakageGiven);
}

void writeAnalyzeJson(std::ostream& out, const Calculation& calculation, const LoopReport& report,
                      const std::vector<std::string>& warnings, const VariationRequest* request,
                      const VariationReport* variation) {
  JsonWriter json;
  writeAnalyzeObject(json, calculation, report, warnings, request, variation);
  out << json.text() << '\n';
}

void writeAnalyzeObject(JsonWriter& json, const Calculation& calculation, const LoopReport& report,
                        const std::vector<std::string>& warnings, const VariationRequest* request,
                        const VariationReport* variation) {
  json.beginObject();
  writeParameters(json, calculation);
  writeLoaded(json, calculation);
  writeDesign(json, calculation);
  writeError(json, calculation);
  json.key("networks").beginArray();
  for (const NetworkReport& n : report.networks) writeNetwork(json, n, report);
  json.endArray();
  if (request && variation) writeVariationJson(json, report, *request, *variation);
  writeWarnings(json, warnings);
  json.endObject();
}

}  // namespace norvek
