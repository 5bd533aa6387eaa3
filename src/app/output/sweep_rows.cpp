#include "app/output/sweep_rows.h"

#include <cmath>

#include "app/output/calculation_json.h"
#include "app/output/json_writer.h"
#include "calculation/result_texts.h"

namespace norvek {
namespace {

using analysis::Figure;
using analysis::FigureGroup;

// "kΩ" is spelt out in a column name, which a spreadsheet may not take in
// UTF-8.
std::string unitInName(std::string_view unit) {
  if (unit == "kΩ") return "kohm";
  return std::string(unit);
}

std::optional<double> finite(std::optional<double> v) {
  return v && std::isfinite(*v) ? v : std::nullopt;
}

void number(JsonWriter& json, std::optional<double> value) {
  if (value && std::isfinite(*value)) {
    json.number(shortestText(*value));
  } else {
    json.null();
  }
}

void figure(JsonWriter& json, const Figure& f, const analysis::FigureSource& source,
            std::string_view key) {
  const std::optional<double> value = f.value(source);
  json.key(key);
  if (f.unit.scaling == analysis::Scaling::YesNo && value) {
    json.boolean(*value != 0);
  } else {
    number(json, value);
  }
}

bool chosenIn(const SweepColumns& c, FigureGroup group) {
  for (const Figure* f : c.figures)
    if (f->group == group) return true;
  return false;
}

// The chosen figures of one group, in the figure table's order, as analyze
// writes them.
void groupFigures(JsonWriter& json, const SweepColumns& c, FigureGroup group,
                  const analysis::FigureSource& source) {
  for (const Figure& f : analysis::kFigures) {
    if (f.group != group) continue;
    for (const Figure* chosen : c.figures)
      if (chosen == &f) figure(json, f, source, f.jsonKey);
  }
}

void subgroup(JsonWriter& json, const SweepColumns& c, FigureGroup group, bool present,
              const analysis::FigureSource& source) {
  if (!chosenIn(c, group)) return;
  json.key(analysis::groupName(group));
  if (!present) {
    json.null();
    return;
  }
  json.beginObject();
  groupFigures(json, c, group, source);
  json.endObject();
}

void analysisObject(JsonWriter& json, const SweepColumns& c, const analysis::FigureSource& s) {
  json.key("analysis");
  if (!s.analysis) {
    json.null();
    return;
  }
  json.beginObject();
  groupFigures(json, c, FigureGroup::Analysis, s);
  subgroup(json, c, FigureGroup::ClosedLoop, true, s);
  subgroup(json, c, FigureGroup::Reference, s.analysis->reference.has_value(), s);
  subgroup(json, c, FigureGroup::Lock, true, s);
  // Figures outside analyze's groups (the differences) by their names.
  for (const Figure* f : c.figures)
    if (f->group == FigureGroup::None) figure(json, *f, s, f->name);
  json.endObject();
}

void networkObject(JsonWriter& json, const SweepColumns& c, const NetworkReport& n,
                   const LoopReport& report) {
  const analysis::FigureSource source = figureSource(n, report);
  json.beginObject().key("name").string(n.name).key("source").string(n.source);
  subgroup(json, c, FigureGroup::Components, n.components.has_value(), source);
  analysisObject(json, c, source);
  if (n.limits) {
    json.key("limits").beginObject().key("phaseMarginAtB");
    number(json, n.limits->phaseMarginAtB);
    json.key("fcAtPh");
    number(json, n.limits->fcAtPh);
    json.endObject();
  }
  writeWarnings(json, n.warnings);
  json.endObject();
}

}  // namespace

std::string sweepCsvHeader(const SweepColumns& columns) {
  std::string line;
  for (const InputId id : columns.inputs) {
    line += input(id).name;
    line += ',';
  }
  for (const ResultText& r : kResultTexts) {
    line += r.symbol;
    if (!r.unit.empty()) line += "_" + unitInName(r.unit);
    line += ',';
  }
  line += "error";
  for (const std::string& network : columns.networks) {
    for (const Figure* f : columns.figures) {
      line += ',';
      appendCsvField(line, network + "." + std::string(f->name));
    }
  }
  line += '\n';
  return line;
}

void appendCsvRow(std::string& out, const SweepColumns& columns, const SweepPoint& point) {
  for (const InputId id : columns.inputs) {
    out += inputText(point.calculation.parameters, input(id));
    out += ',';
  }
  appendClassicFields(out, point.classic);
  for (const std::string& network : columns.networks) {
    const NetworkReport* n = point.report ? findNetwork(*point.report, network) : nullptr;
    for (const Figure* f : columns.figures) {
      out += ',';
      if (!n) continue;
      const auto v = finite(f->value(figureSource(*n, *point.report)));
      if (!v) continue;
      if (f->kind() == analysis::FigureKind::Category) {
        appendCsvField(out, analysis::numberText(f->unit, {}, v));
      } else {
        appendShortest(out, *v);
      }
    }
  }
  out += '\n';
}

void appendJsonRow(std::string& out, const SweepColumns& columns, const SweepPoint& point) {
  JsonWriter json(JsonLayout::OneLine);
  json.beginObject();
  writeParameters(json, point.calculation);
  writeDesign(json, point.calculation);
  json.key("guardPassed").boolean(point.calculation.guardPassed);
  writeError(json, point.calculation);
  json.key("networks").beginArray();
  if (point.report && !columns.figures.empty())
    for (const NetworkReport& n : point.report->networks)
      networkObject(json, columns, n, *point.report);
  json.endArray();
  json.endObject();
  out += json.text();
  out += '\n';
}

std::optional<double> pointFigure(const SweepPoint& point, const std::string& network,
                                  const Figure& figure) {
  if (!point.report) return std::nullopt;
  const NetworkReport* n = findNetwork(*point.report, network);
  if (!n) return std::nullopt;
  return finite(figure.value(figureSource(*n, *point.report)));
}

}  // namespace norvek
