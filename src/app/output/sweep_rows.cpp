/*
 * Writes the points of a sweep as text, either CSV lines or one JSON object per line, and looks up
 * single figures for other users such as the plots. The CSV header and the CSV rows are built by
 * separate functions that must run through the same columns in the same order: inputs, classic
 * results, error, then the figures network by network. A change to one needs the same change in
 * the other.
 */
#include "app/output/sweep_rows.h"

#include <cmath>

#include "app/output/calculation_json.h"
#include "app/output/json_writer.h"
#include "app/output/network_json.h"
#include "calculation/result_texts.h"

namespace norvek {
namespace {

using analysis::Figure;

// "kΩ" is spelt out in a column name, which a spreadsheet may not take in
// UTF-8.
std::string unitInName(std::string_view unit) {
  if (unit == "kΩ") return "kohm";
  return std::string(unit);
}

// Turns NaN and infinity into "no value", so they end up as an empty cell or a blank in a plot
// rather than as text.
std::optional<double> finite(std::optional<double> v) {
  return v && std::isfinite(*v) ? v : std::nullopt;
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
  // From here on the comma comes before each field instead of after it, so the line does not end
  // in a comma whatever the number of networks and figures.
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
  // Has to fill the columns of kResultTexts and the error column, as nothing else in this function
  // writes them.
  appendClassicFields(out, point.classic);
  for (const std::string& network : columns.networks) {
    const NetworkReport* n = point.report ? findNetwork(*point.report, network) : nullptr;
    for (const Figure* f : columns.figures) {
      // The comma is written before the checks for a missing network or value, so a skipped cell
      // still keeps its place under the header.
      out += ',';
      if (!n) continue;
      const auto v = finite(f->value(figureSource(*n, *point.report)));
      if (!v) continue;
      // A category is written as its text, which may need CSV quoting; a quantity goes out as a
      // bare number.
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
  // The networks come from the report itself, not from the column list. Without a report or
  // without chosen figures the array is still written, but empty.
  if (point.report && !columns.figures.empty())
    for (const NetworkReport& n : point.report->networks)
      writeNetwork(json, n, *point.report, FigureChoice(columns.figures));
  json.endArray();
  json.endObject();
  out += json.text();
  out += '\n';
}

// Uses the same source and the same finite filter as the CSV cells, so a blank in a plot matches
// an empty cell in the row.
std::optional<double> pointFigure(const SweepPoint& point, const std::string& network,
                                  const Figure& figure) {
  if (!point.report) return std::nullopt;
  const NetworkReport* n = findNetwork(*point.report, network);
  if (!n) return std::nullopt;
  return finite(figure.value(figureSource(*n, *point.report)));
}

}  // namespace norvek
