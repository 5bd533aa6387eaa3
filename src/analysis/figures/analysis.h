// The loop-analysis layer: what a designed network really does.
//
// What to call:
//   Networks, all in farads and ohms (Network):
//     classicNetwork(FilterDesign)            the calculator's singles, exactly
//     synthesizeExact(LoopTargets, LoopConditions)
//                                             its rules solved exactly, or the
//                                             two limits when nothing meets them
//     synthesizeGamma(LoopTargets, LoopConditions, GammaOptions)
//                                             optimal-gamma, C3 free
//     parseEngineering("4.7n")                a part value typed by the user
//     networkProblem(Network)                 why a network cannot be analysed
//   Standard values:
//     roundNetwork(Network, ESeries caps, ESeries resistors, Fit, LoopConditions)
//     parseSeries("E12"), seriesName, parseFit("best"), fitName
//   The analysis:
//     loopConditions(LoopParameters), loopTargets(LoopParameters)
//     analyzeLoop(Network, LoopConditions) -> LoopAnalysis
//   Its figures, one row each (figure_table.h): kFigures, findFigure("PM"),
//   figureNamed("fc") at compile time, whyMissing(Figure, FigureSource)
//   Its warnings: a Failure kind each, with its text; message(Failure),
//   leavesOut(Failure, Step)
//   Plots sample LoopResponse::of(Network, LoopConditions): |G|, phase of G
//   and |T| at a frequency, and the frequency error at a time.
//
// Units: SI (Hz, s, F, Ω, rad/s for poles), angles in degrees, ratios in dB.
// A figure that does not exist is an empty optional, with the reason in the
// analysis's warnings; nothing here throws or prints. A root search that
// does not converge is such a reason, never a guess.
#pragma once

#include "analysis/figures/figure_table.h"
#include "analysis/loop/exact_synthesis.h"
#include "analysis/loop/gamma_synthesis.h"
#include "analysis/loop/loop_analysis.h"
#include "analysis/loop/network.h"
#include "analysis/loop/standard_values.h"
#include "analysis/numerics/engineering_value.h"
#include "analysis/outcome/failure.h"
