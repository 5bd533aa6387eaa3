// The plain output of `norvek analyze`: one table, a column per network and
// a row per part and figure, each row in one unit, then the warnings that
// say why a cell is "-".
#pragma once

#include <iosfwd>

#include "app/report/network_report.h"

namespace norvek {

void writeAnalyzeTable(std::ostream& out, const LoopReport& report);

// Whether a run analysed the figure at all: a noise figure only when the
// noise was asked for, the spur only with the leakage. The tables leave the
// others out.
bool analysedInRun(const analysis::Figure& f, const LoopReport& report);

}  // namespace norvek
