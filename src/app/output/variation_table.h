// The variation sections of `norvek analyze`'s table, after the networks'
// table and its warnings:
//
//   Corners: a column group per network, each row of the worst case over
//   the corners with the corner that gives it; then the corners where a
//   figure is missing, and why.
//   Tolerances: a row per figure with its min, 1st percentile, median,
//   99th percentile and max over the samples; then the yield with its 95 %
//   Wilson interval and the share that fails each constraint.
#pragma once

#include <iosfwd>

#include "app/report/network_report.h"
#include "app/report/variation_report.h"

namespace norvek {

void writeVariationTable(std::ostream& out, const LoopReport& report,
                         const VariationReport& variation);

}  // namespace norvek
