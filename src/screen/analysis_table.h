// The table of figures under the plots of the loop-analysis page: each
// figure of the realised loop beside the calculator's own where it has one,
// then the five parts as the calculator gives them and rounded to E12/E24,
// with the crossover, margin and lock time of the rounded network.
#pragma once

#include "console/console.h"
#include "screen/analysis_report.h"

namespace norvek {

// Prints the table in its rows (17–28) for a report without a failure.
void paintAnalysisTable(Console& console, const AnalysisReport& report);

}  // namespace norvek
