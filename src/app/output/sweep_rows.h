// The rows of `norvek sweep`: a CSV line, or a JSON Lines object shaped and
// named as analyze's JSON, per point.
//
// CSV columns: the varied inputs as stored (their names in the JSON's
// parameters: fv, B, ...); the nine classic results in the screen's units,
// named with them (C1_nF ... fc_Hz fn_Hz Ts_ms), then `error` (empty, the
// damping guard's message or the run-time error's); then for each network
// and each chosen figure `<network>.<figure>` ("classic.fc",
// "classic E12/E24 best.lock") in SI units, empty where the figure does not
// exist. The screen's fc and a network's realised fc are so kept apart.
//
// JSON: {parameters, design, guardPassed, error, networks: [{name, source,
// components (when a part is chosen), analysis (the chosen figures in
// analyze's groups, the noise's when it was analysed; figures outside them
// by short name), limits, warnings}]}, written as analyze writes its
// networks (network_json.h). Every number is the shortest text that reads
// back as the same value.
#pragma once

#include <string>
#include <vector>

#include "analysis/figures/figure_table.h"
#include "app/report/sweep_point.h"

namespace norvek {

struct SweepColumns {
  std::vector<InputId> inputs;                   // the varied ones
  std::vector<std::string> networks;             // networkNames of the request
  std::vector<const analysis::Figure*> figures;  // of each network
};

// The CSV's header line, with its line end.
std::string sweepCsvHeader(const SweepColumns& columns);

// A point's CSV line, with its line end, appended.
void appendCsvRow(std::string& out, const SweepColumns& columns, const SweepPoint& point);

// A point's JSON object on one line, with its line end, appended.
void appendJsonRow(std::string& out, const SweepColumns& columns, const SweepPoint& point);

// A figure of a network of the point; nothing where the point has no such
// network or the figure does not exist or is not finite.
std::optional<double> pointFigure(const SweepPoint& point, const std::string& network,
                                  const analysis::Figure& figure);

}  // namespace norvek
