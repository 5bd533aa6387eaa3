#include "app/output/analyze_json.h"

#include <cmath>
#include <optional>
#include <ostream>

#include "analysis/figure_table.h"
#include "app/output/calculation_json.h"
#include "app/output/json_writer.h"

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
    if (f.unit.scaling != analysis::Scaling::YesNo) {
      field(json, f.jsonKey, value);
    } else if (value) {
      json.key(f.jsonKey).boolean(*value != 0);
    } else {
      json.key(f.jsonKey).null();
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

void writeAnalysis(JsonWriter& json, const analysis::FigureSource& source) {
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
  json.endObject();
}

void writeNetwork(JsonWriter& json, const NetworkReport& n, const LoopReport& report) {
  const analysis::FigureSource source{n.components ? &*n.components : nullptr,
                                      n.analysis ? &*n.analysis : nullptr, report.targets,
                                      report.settlingEstimate};
  json.beginObject().key("name").string(n.name).key("source").string(n.source);
  writeGroup(json, analysis::FigureGroup::Components, n.components.has_value(), source);
  writeAnalysis(json, source);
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

void writeAnalyzeJson(std::ostream& out, const Calculation& calculation, const LoopReport& report,
                      const std::vector<std::string>& warnings) {
  JsonWriter json;
  writeAnalyzeObject(json, calculation, report, warnings);
  out << json.text() << '\n';
}

void writeAnalyzeObject(JsonWriter& json, const Calculation& calculation, const LoopReport& report,
                        const std::vector<std::string>& warnings) {
  json.beginObject();
  writeParameters(json, calculation);
  writeLoaded(json, calculation);
  writeDesign(json, calculation);
  writeError(json, calculation);
  json.key("networks").beginArray();
  for (const NetworkReport& n : report.networks) writeNetwork(json, n, report);
  json.endArray();
  writeWarnings(json, warnings);
  json.endObject();
}

}  // namespace norvek
