#include "app/output/analyze_json.h"

#include <cmath>
#include <optional>
#include <ostream>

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

void writeComponents(JsonWriter& json, const std::optional<analysis::Network>& n) {
  json.key("components");
  if (!n) {
    json.null();
    return;
  }
  json.beginObject();
  field(json, "C1", n->C1);
  field(json, "C2", n->C2);
  field(json, "R2", n->R2);
  field(json, "C3", n->C3);
  field(json, "R3", n->R3);
  json.endObject();
}

void writeReference(JsonWriter& json, const std::optional<analysis::ReferenceFigures>& r) {
  json.key("reference");
  if (!r) {
    json.null();
    return;
  }
  json.beginObject();
  field(json, "attenuation", r->attenuation);
  field(json, "nominal", r->nominal);
  field(json, "openLoop", r->openLoop);
  field(json, "closedLoop", r->closedLoop);
  json.endObject();
}

void writeLock(JsonWriter& json, const analysis::LockFigures& lock, std::optional<double> ts) {
  json.key("lock").beginObject();
  field(json, "time", lock.time);
  field(json, "bound", lock.horizon);
  field(json, "nextLobeRatio", lock.nextLobeRatio);
  field(json, "phasePeak", lock.phasePeak);
  json.key("linear");
  if (lock.linear) {
    json.boolean(*lock.linear);
  } else {
    json.null();
  }
  field(json, "Ts", ts);
  json.endObject();
}

void writeAnalysis(JsonWriter& json, const std::optional<LoopAnalysis>& a,
                   std::optional<double> ts) {
  json.key("analysis");
  if (!a) {
    json.null();
    return;
  }
  json.beginObject();
  field(json, "fc", a->fc);
  field(json, "phaseMargin", a->phaseMargin);
  field(json, "gainMargin", a->gainMargin);
  field(json, "f180", a->f180);
  json.key("closedLoop").beginObject();
  field(json, "f3dB", a->closedLoop.f3dB);
  field(json, "peaking", a->closedLoop.peaking);
  field(json, "fPeak", a->closedLoop.fPeak);
  json.endObject();
  writeReference(json, a->reference);
  json.key("poles").beginArray();
  for (const auto& pole : a->poles) {
    json.beginObject();
    field(json, "re", pole.real());
    field(json, "im", pole.imag());
    json.endObject();
  }
  json.endArray();
  writeLock(json, a->lock, ts);
  json.endObject();
}

void writeNetwork(JsonWriter& json, const NetworkReport& n, std::optional<double> ts) {
  json.beginObject().key("name").string(n.name).key("source").string(n.source);
  writeComponents(json, n.components);
  writeAnalysis(json, n.analysis, ts);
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
  json.beginObject();
  writeParameters(json, calculation);
  writeLoaded(json, calculation);
  writeDesign(json, calculation);
  writeError(json, calculation);
  json.key("networks").beginArray();
  for (const NetworkReport& n : report.networks) writeNetwork(json, n, report.settlingEstimate);
  json.endArray();
  writeWarnings(json, warnings);
  json.endObject();
  out << json.text() << '\n';
}

}  // namespace norvek
