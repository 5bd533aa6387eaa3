/*
 * Turns a computation of the screen and the texts of the noise form into the panel's table, SVG
 * plots and messages. noiseFormOptions parses the form into options; analysisPanel then runs the
 * report through analyzed and converts exceptions into a message; analysisPanelJson packs the
 * result for the page. Trouble with the noise alone is kept in a separate message, so the table
 * and the other plots still appear.
 */
#include "app/web/analysis_panel.h"

#include <algorithm>
#include <array>
#include <exception>
#include <optional>
#include <sstream>

#include "app/options/analyze_options.h"
#include "app/options/usage_error.h"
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
  // The failure is not copied: analyzed returns before this call when there is one.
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

// Each field is read as its command-line option is.
struct FormField {
  std::string_view name;
  std::string_view option;
};
// Pairs the form's field names with the option names; a field missing here is ignored by
// noiseFormOptions.
constexpr std::array<FormField, 7> kFormFields{{
    {"fom", "--fom"},
    {"flicker", "--flicker"},
    {"vco", "--vco"},
    {"ref", "--ref"},
    {"refFreq", "--ref-freq"},
    {"leakage", "--leakage"},
    {"band", "--band"},
}};

// The request of analyze with the noise of the form, or without noise and
// the reason when the form has an entry the option refuses.
AnalyzeRequest requestOf(const NoiseOptions& noise, AnalysisPanel& panel) {
  // Built from an empty argument list, so everything except the noise has its default.
  AnalyzeRequest request = readAnalyzeRequest({});
  try {
    request.noise = readNoiseInputs(noise, nullptr);
  } catch (const UsageError& error) {
    // A refused entry does not end the analysis: the request goes on without noise, and the panel
    // says why.
    panel.noiseMessage = std::string("No noise: ") + error.what();
  }
  return request;
}

AnalysisPanel analyzed(const ScreenComputation& c, const NoiseOptions& noise) {
  AnalysisPanel panel;
  // As the command does: a failed calculation has no network to analyse.
  if (c.failure) {
    panel.message = "No analysis: " + std::string(c.failure->message());
    return panel;
  }
  // requestOf may also write the panel's noise message here, before the report is made.
  const LoopReport report = reportNetworks(requestOf(noise, panel), calculationOf(c));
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
  if (report.noise) {
    // Caught here and not left to analysisPanel, which would discard the table and plots already
    // made.
    try {
      panel.noiseSvg =
          plotFile(makeNoisePlot(noisePlotData(*plotted, report)), PlotFormat::Svg, nullptr);
    } catch (const std::runtime_error& error) {
      panel.noiseMessage = std::string("No noise plot: ") + error.what();
    }
  }
  return panel;
}

}  // namespace

NoiseOptions noiseFormOptions(std::string_view form) {
  NoiseOptions options;
  OptionSet set;
  addNoiseOptions(set, options);
  const auto take = [&set](std::string_view name, std::string_view text) {
    for (const OptionSpec& row : set.options)
      if (row.name == name) row.take(std::string(text));
  };
  while (!form.empty()) {
    const std::string_view line = form.substr(0, form.find('\n'));
    // Removes the line and its newline; the last line may have no newline, and the minimum then
    // keeps the removal within the text.
    form.remove_prefix(std::min(form.size(), line.size() + 1));
    const std::size_t equals = line.find('=');
    // Skips lines without "=" and those with nothing after it, so "fom=" leaves that option
    // untouched. The split is at the first "=", and later ones belong to the value.
    if (equals == std::string_view::npos || equals + 1 == line.size()) continue;
    for (const FormField& field : kFormFields)
      if (line.substr(0, equals) == field.name) take(field.option, line.substr(equals + 1));
  }
  return options;
}

AnalysisPanel analysisPanel(const ScreenComputation& computation, const NoiseOptions& noise) {
  try {
    return analyzed(computation, noise);
  } catch (const std::exception& error) {
    // Starts from a fresh panel, so no half-filled table or plot accompanies the message.
    AnalysisPanel panel;
    panel.message = std::string("No analysis: ") + error.what();
    return panel;
  }
}

std::string analysisPanelJson(const AnalysisPanel& panel) {
  JsonWriter json;
  // All six keys are written even when their text is empty, so the script can rely on their
  // presence.
  json.beginObject();
  json.key("message").string(panel.message);
  json.key("table").string(panel.table);
  json.key("bode").string(panel.bodeSvg);
  json.key("step").string(panel.stepSvg);
  json.key("noise").string(panel.noiseSvg);
  json.key("noiseMessage").string(panel.noiseMessage);
  json.endObject();
  return json.text();
}

}  // namespace norvek
