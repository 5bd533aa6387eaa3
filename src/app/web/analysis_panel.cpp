#include "app/web/analysis_panel.h"

#include <exception>
#include <optional>
#include <sstream>

#include "app/options/analyze_options.h"
#include "app/output/analyze_plots.h"
#include "app/output/analyze_table.h"
#include "app/output/json_writer.h"
#include "app/report/network_report.h"
#include "calculation/calculation.h"

namespace norvek {
namespace {

// The screen's computation as the command's: the same inputs, design and
// guard, without a file.
Calculation calculationOf(const ScreenComputation& c) {
  Calculation calculation;
  calculation.parameters = c.parameters;
  calculation.design = c.design;
  calculation.guardPassed = c.guardPassed;
  return calculation;
}

// Why the classic network cannot be plotted: the first reason the report
// gives.
std::string whyNoPlot(const LoopReport& report) {
  for (const NetworkReport& n : report.networks)
    if (!n.warnings.empty()) return n.warnings.front();
  return "the network cannot be analysed";
}

AnalysisPanel analyzed(const ScreenComputation& c) {
  AnalysisPanel panel;
  // As the command does: a failed calculation has no network to analyse.
  if (c.failure) {
    panel.message = "No analysis: " + std::string(c.failure->message());
    return panel;
  }
  const LoopReport report = reportNetworks(readAnalyzeRequest({}), calculationOf(c));
  const std::optional<PlottedNetwork> plotted = plottedNetwork(report);
  if (!plotted) {
    panel.message = "No analysis: " + whyNoPlot(report);
    return panel;
  }
  std::ostringstream table;
  writeAnalyzeTable(table, report);
  panel.table = table.str();
  panel.bodeSvg = plotFile(makeBodePlot(bodePlotData(*plotted, report)), PlotFormat::Svg, nullptr);
  panel.stepSvg = plotFile(makeStepPlot(stepPlotData(*plotted, report)), PlotFormat::Svg, nullptr);
  return panel;
}

}  // namespace

AnalysisPanel analysisPanel(const ScreenComputation& computation) {
  try {
    return analyzed(computation);
  } catch (const std::exception& error) {
    AnalysisPanel panel;
    panel.message = std::string("No analysis: ") + error.what();
    return panel;
  }
}

std::string analysisPanelJson(const AnalysisPanel& panel) {
  JsonWriter json;
  json.beginObject();
  json.key("message").string(panel.message);
  json.key("table").string(panel.table);
  json.key("bode").string(panel.bodeSvg);
  json.key("step").string(panel.stepSvg);
  json.endObject();
  return json.text();
}

}  // namespace norvek
